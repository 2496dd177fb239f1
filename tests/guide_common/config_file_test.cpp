/*
 * Checks how the colour flag is read from config.zvk through a console on an in-memory PC whose
 * files lie in a temporary directory, and which fatal errors a missing or empty file raises.
 */
#include "guide_common/config_file.hpp"

#include <gtest/gtest.h>

#include "console.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace {

class ConfigFile : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};
};

TEST_F(ConfigFile, ReadsTheFlagAsWelcomeWritesIt) {
    // Blanks around the number and a closing 0x1A are passed over, and a comma ends the value: "
    // -1,5" reads as -1.
    const struct {
        std::string_view bytes;
        float flag;
    } cases[] = {{"-1 \r\n\x1A", -1.0F}, {" 0 \r\n\x1A", 0.0F}, {"1", 1.0F}, {"  -1,5\r\n", -1.0F}};
    for (const auto& c : cases) {
        dir.write("config.zvk", c.bytes);
        EXPECT_EQ(guide_common::read_colour_flag(console), c.flag) << c.bytes;
    }
    dir.write("config.zvk", " 0 \r\n");
    EXPECT_EQ(guide_common::load_palette(console).white, 0);
}

TEST_F(ConfigFile, MissingOrEmptyFileIsFatal) {
    try {
        (void)guide_common::read_colour_flag(console);
        FAIL() << "no error for a missing config.zvk";
    } catch (const console::FatalError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
    // The file now opens, so the error comes from reading the value instead.
    dir.write("config.zvk", "");
    try {
        (void)guide_common::read_colour_flag(console);
        FAIL() << "no error for an empty config.zvk";
    } catch (const console::FatalError& error) {
        EXPECT_EQ(error.message(), "Input past end");
    }
}

}  // namespace
