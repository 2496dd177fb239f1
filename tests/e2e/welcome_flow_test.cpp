// The diskette's start on a real terminal: welcome, the title picture, the
// MAIN MENU, a guide and back, and leaving with the terminal as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;

const std::string colour_config = "\x2D\x31\x20\x0D\x0A\x1A";
const std::string monochrome_config = "\x20\x30\x20\x0D\x0A\x1A";
constexpr const char* main_menu_title = "M A I N   M E N U";
constexpr const char* half_block = "\u2580";  // the graphics screen's cells

/// A working copy of the diskette with the programs beside it, as the
/// start script lays it out. Without a built FET guide a stand-in under its
/// name shows its title and hands back to the menu on any key.
struct Diskette {
    test_support::TempDir dir;

    Diskette() {
        dir.copy_diskette();
        for (const char* program : {"welcome", "menu", "fet_guide"}) {
            fs::path built = test_support::program_path(program);
            if (fs::exists(built)) fs::copy_file(built, dir.path() / program);
        }
        real_fet_guide = fs::exists(dir.path() / "fet_guide");
        if (!real_fet_guide) {
            dir.write("fet_guide",
                      "#!/bin/sh\n"
                      "printf '\\033[2J\\033[HF E T   M E N U'\n"
                      "saved=$(stty -g); stty raw -echo; dd bs=1 count=1 >/dev/null 2>&1; stty \"$saved\"\n"
                      "exec ./menu\n");
            fs::permissions(dir.path() / "fet_guide", fs::perms::owner_all);
        }
    }
    bool real_fet_guide = false;

    [[nodiscard]] fs::path program(const char* name) const { return dir.path() / name; }
    [[nodiscard]] test_support::PtyOptions options() const {
        test_support::PtyOptions options;
        options.working_directory = dir.path();
        return options;
    }
};

/// Types a key once the program has finished drawing.
void press(PtyProgram& p, std::string_view key) {
    p.settle();
    p.type(key);
}

TEST(WelcomeFlow, ColourPictureMenuGuideAndBackThenLeave) {
    Diskette disk;
    ASSERT_TRUE(fs::exists(disk.program("welcome")) && fs::exists(disk.program("menu")))
        << "programs not built";
    PtyProgram p(disk.program("welcome"), disk.options());

    ASSERT_TRUE(p.wait_for_text(half_block)) << "no title picture:\n" << p.screen_text();
    auto picture_shown = std::chrono::steady_clock::now();
    EXPECT_NE(p.output().find("Welcome to the Korvantel Datalith."), std::string::npos);
    EXPECT_NE(p.output().find("Your monitor adaptor is color."), std::string::npos);

    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    auto shown_for = std::chrono::steady_clock::now() - picture_shown;
    EXPECT_GE(shown_for, std::chrono::milliseconds(3500));
    EXPECT_LT(shown_for, std::chrono::milliseconds(12000));
    EXPECT_FALSE(p.screen_contains(half_block));
    EXPECT_EQ(disk.dir.read("config.zvk"), colour_config);

    // Each key waits until the screen before it has settled: the key wait
    // of the programs discards keys typed while a screen is being drawn.
    press(p, test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    if (disk.real_fet_guide) {
        EXPECT_TRUE(p.wait_for_text("LOOK UP BY PART NUMBER")) << p.screen_text();
    }
    press(p, test_support::keys::escape);
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();

    // SPACE twice to the last item, ENTER: back to the shell.
    press(p, test_support::keys::space);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(15).rfind("                 --->", 0) == 0; }))
        << p.screen_text();
    press(p, test_support::keys::space);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(17).rfind("                 --->", 0) == 0; }))
        << p.screen_text();
    press(p, test_support::keys::enter);
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_EQ(p.stty(), p.stty_at_start());
    EXPECT_FALSE(p.alternate_screen());
}

/// The times the process has given up the processor so far (waits, sleeps).
long voluntary_switches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
}

TEST(WelcomeFlow, TheTitlePictureRestsUntilItsTimeIsUp) {
    // The picture's five seconds are a rest, not about two hundred clock
    // readings a second: the process wakes a few times in two seconds.
    Diskette disk;
    ASSERT_TRUE(fs::exists(disk.program("welcome")) && fs::exists(disk.program("menu")))
        << "programs not built";
    PtyProgram p(disk.program("welcome"), disk.options());
    ASSERT_TRUE(p.wait_for_text(half_block)) << "no title picture:\n" << p.screen_text();
    const long before = voluntary_switches(p.pid());
    ASSERT_GE(before, 0) << "no /proc";
    p.settle(std::chrono::milliseconds{2000});
    const long during = voluntary_switches(p.pid()) - before;
    EXPECT_TRUE(p.screen_contains(half_block)) << "the picture went too soon";
    EXPECT_LT(during, 60) << "wake-ups in two seconds of the picture";
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    p.type(test_support::keys::escape);
    EXPECT_EQ(p.wait_exit(), 0);
}

TEST(WelcomeFlow, MonochromeGoesStraightToTheMenuAndEscLeaves) {
    Diskette disk;
    ASSERT_TRUE(fs::exists(disk.program("welcome")) && fs::exists(disk.program("menu")))
        << "programs not built";
    fs::remove(disk.dir.path() / "SCRN1");  // not needed without colour
    test_support::PtyOptions options = disk.options();
    options.env = {{"NO_COLOR", "1"}};
    PtyProgram p(disk.program("welcome"), options);

    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    EXPECT_NE(p.output().find("Your monitor adaptor is monochrome."), std::string::npos);
    EXPECT_EQ(p.output().find(half_block), std::string::npos);
    EXPECT_EQ(disk.dir.read("config.zvk"), monochrome_config);

    press(p, test_support::keys::escape);
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_EQ(p.stty(), p.stty_at_start());
    EXPECT_FALSE(p.alternate_screen());
}

TEST(WelcomeFlow, MissingMenuEndsWithFileNotFound) {
    Diskette disk;
    ASSERT_TRUE(fs::exists(disk.program("welcome"))) << "welcome not built";
    fs::remove(disk.program("menu"));
    test_support::PtyOptions options = disk.options();
    options.env = {{"NO_COLOR", "1"}};
    PtyProgram p(disk.program("welcome"), options);

    std::optional<int> status = p.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(p.output().find("File not found"), std::string::npos) << p.screen_text();
    EXPECT_EQ(disk.dir.read("config.zvk"), monochrome_config);
    EXPECT_EQ(p.stty(), p.stty_at_start());
}

}  // namespace
