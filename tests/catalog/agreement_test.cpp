// find and search print what the guides show: the same look-up and search
// code, driven here side by side with the guides on scripted keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/screen_lines.hpp"
#include "catalog_run.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "fet_guide/fet_guide.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"
#include "test_names.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;

enum class Guide { fet, dynavolt };

/// The guide's screen after a part number was typed at its prompt, as the
/// user reads it when the guide waits for the key that ends the look-up.
std::vector<std::string> guide_screen(const test_support::TempDir& dir, Guide which, std::string_view typed) {
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    services.press_enter();  // LOOK UP BY PART NUMBER is the first item
    services.type_line(typed);
    try {
        if (which == Guide::fet) {
            fet_guide::run(console);
        } else {
            dynavolt_guide::run(console);
        }
    } catch (const test_support::ScriptExhausted&) {
    }
    return catalog::screen_lines(console.screen());
}

struct FindCase {
    Guide guide;
    const char* typed;
    int status;
};

class CatalogFindAgrees : public ::testing::TestWithParam<FindCase> {};

TEST_P(CatalogFindAgrees, WithTheGuidesScreen) {
    const FindCase& c = GetParam();
    test_support::TempDir dir;
    dir.copy_diskette();
    dir.write("config.zvk", "-1 \r\n\x1a");
    auto output = run_command(
        "find", {dir.path().string(), c.typed, "--guide", c.guide == Guide::fet ? "fet" : "dynavolt"});
    EXPECT_EQ(output.status, c.status) << output.out;
    EXPECT_EQ(lines_of(output.out), guide_screen(dir, c.guide, c.typed)) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedDiskette, CatalogFindAgrees,
    ::testing::Values(FindCase{Guide::fet, "2n4416", 0},         // a direct hit, typed in small letters
                      FindCase{Guide::fet, "2SK19", 0},          // cross reference, approximate range
                      FindCase{Guide::fet, "BF245A", 0},         // cross reference outside the range
                      FindCase{Guide::fet, "NOSUCH 1", 1},       // nowhere
                      FindCase{Guide::dynavolt, "DVQ3060C", 0},  // a quad array
                      FindCase{Guide::dynavolt, "XPF111", 0},    // through XREF
                      FindCase{Guide::dynavolt, "NOSUCH", 1}),
    [](const auto& info) {
        return std::string(info.param.guide == Guide::fet ? "fet_" : "dynavolt_") +
               test_support::case_name(info.param.typed);
    });

/// The part numbers of a result table, top to bottom, among `known`.
std::vector<std::string> listed(const std::vector<std::string>& lines,
                                const std::vector<std::string>& known) {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        std::string first = line.substr(0, line.find(' '));
        if (std::find(known.begin(), known.end(), first) != known.end()) found.push_back(first);
    }
    return found;
}

TEST(CatalogSearchAgrees, WithTheAmplifierResultTable) {
    test_support::TempDir dir;
    dir.write("config.zvk", "-1 \r\n\x1a");
    // Equal gate currents keep file order; the second priority (noise) orders them.
    dir.write("DATAMP",
              "6\r\n"
              "\"AMPA\",7,-1,10,1000,5,2,52,0.3\r\n"
              "\"AMPB\",7,-0.1,20,1500,9,2,52,0.3\r\n"
              "\"AMPC\",7,-1,30,2000,16,2,52,0.3\r\n"
              "\"AMPD\",7,-5,5,3000,5,2,56,0.4\r\n"
              "\"AMPP\",7,5,20,1000,-5,2,84,0.4\r\n"
              "\"AMPE\",7,-0.1,20,3500,10,-1,2,0.4\r\n");
    const std::vector<std::string> known{"AMPA", "AMPB", "AMPC", "AMPD", "AMPP", "AMPE"};

    auto output = run_command("search", {dir.path().string(), "--application", "1", "--first", "1", "-100",
                                         "0", "--second", "2", "0", "99999"});
    ASSERT_EQ(output.status, 0) << output.err;
    auto tool_rows = lines_of(output.out);
    ASSERT_FALSE(tool_rows.empty());
    tool_rows.erase(tool_rows.begin());  // header row
    std::vector<std::string> tool_order;
    for (const auto& row : tool_rows) tool_order.push_back(row.substr(0, row.find('\t')));
    EXPECT_EQ(tool_order, (std::vector<std::string>{"AMPB", "AMPE", "AMPC", "AMPA", "AMPD"}));

    // The same query typed into the guide: MAXIMUM -100, both noise limits empty, any package.
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    services.press_space();
    services.press_enter();  // LOOK UP BY CHARACTERISTICS
    services.press_enter();  // AMPLIFIER
    services.press_enter();  // first priority: the gate current
    services.type_line("-100");
    services.press_enter();  // second priority: noise, the first other than the gate current
    services.type_line("");
    services.type_line("");
    services.type_line("");  // any package
    try {
        fet_guide::run(console);
    } catch (const test_support::ScriptExhausted&) {
    }
    EXPECT_EQ(listed(catalog::screen_lines(console.screen()), known), tool_order);
}

}  // namespace
