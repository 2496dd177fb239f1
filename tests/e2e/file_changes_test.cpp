// What the programs leave in their directory: a whole session of a guide
// creates and changes no file; welcome changes config.zvk and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dir_snapshot.hpp"
#include "diskette_copy.hpp"
#include "guide_flows.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
namespace keys = test_support::keys;

// Drives a guide or welcome on a pseudo-terminal over its own copy of the diskette and compares
// the directory before and after. The first snapshot is taken once the copy is complete and before
// the program starts, the second after the program has ended, so that a late write is still seen.
// The guide tests reach their screens through guide_flows.hpp and share one way out; welcome hands
// over to the main menu by itself, so a single ESC ends it.
constexpr const char* main_menu = "M A I N   M E N U";

/// ESC on the guide's menu hands over to the main menu; ESC there leaves.
void leave_through_the_main_menu(PtyProgram& p) {
    // The faithful key wait drops keys typed before its screen stands, so each ESC waits for the
    // screen to settle.
    p.settle();
    p.type(keys::escape);
    // A failed ASSERT returns from this helper only; the calling test still runs its snapshot
    // comparison.
    ASSERT_TRUE(p.wait_for_text(main_menu)) << p.screen_text();
    p.settle();
    p.type(keys::escape);
    EXPECT_EQ(p.wait_exit(), 0);
}

TEST(FileChanges, AWholeFetSessionWritesNothing) {
    const test_support::DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    const test_support::DirSnapshot before = test_support::snapshot(disk.path());
    PtyProgram p(disk.path() / "fet_guide", disk.options());
    ASSERT_TRUE(e2e_flows::fet_to_prompt(p));
    p.type("2n4416\r");
    ASSERT_TRUE(p.wait_for_text("2N4416")) << p.screen_text();
    p.settle();
    p.type(keys::space);
    ASSERT_TRUE(p.wait_for_text(e2e_flows::fet_menu)) << p.screen_text();
    // Starts from the FET MENU and ends on a settled result table, so the next key can follow at
    // once.
    ASSERT_TRUE(e2e_flows::fet_to_result_table(p));
    p.type("q");
    ASSERT_TRUE(p.wait_for_text(e2e_flows::fet_menu)) << p.screen_text();
    leave_through_the_main_menu(p);
    EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), "");
}

TEST(FileChanges, AWholeDynavoltSessionWritesNothing) {
    const test_support::DisketteCopy disk({"dynavolt_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    // The part number comes from the diskette's own DATA1, so the look-up has a record to find.
    const std::vector<test_support::DisketteRecord> records =
        test_support::read_records(disk.path() / "DATA1");
    ASSERT_FALSE(records.empty());
    const test_support::DirSnapshot before = test_support::snapshot(disk.path());
    PtyProgram p(disk.path() / "dynavolt_guide", disk.options());
    ASSERT_TRUE(e2e_flows::dynavolt_session(p, records.front().part()));
    leave_through_the_main_menu(p);
    EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), "");
}

TEST(FileChanges, WelcomeChangesOnlyConfigZvk) {
    struct Case {
        const char* what;
        bool config_before;
        bool colour;
        const char* changed;
    };
    const Case cases[] = {
        {"colour, config.zvk replaced", true, true, "~config.zvk"},
        {"monochrome, config.zvk created", false, false, "+config.zvk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::DisketteCopy disk({"welcome", "menu"});
        ASSERT_TRUE(disk.programs_built());
        // Removed before the snapshot, so that the file welcome writes counts as created (+) and
        // not as replaced (~).
        if (!c.config_before) fs::remove(disk.path() / "config.zvk");
        const test_support::DirSnapshot before = test_support::snapshot(disk.path());
        test_support::PtyOptions options = disk.options();
        if (!c.colour) options.env = {{"NO_COLOR", "1"}};
        PtyProgram p(disk.path() / "welcome", options);
        ASSERT_TRUE(p.wait_for_text(main_menu)) << p.screen_text();
        p.settle();
        p.type(keys::escape);
        EXPECT_EQ(p.wait_exit(), 0);
        EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), c.changed);
    }
}

}  // namespace
