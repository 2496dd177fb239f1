// The programs on a real terminal under the endings and upsets a user's
// terminal can bring: Ctrl-C, SIGTERM and SIGHUP on every kind of screen,
// Ctrl-Z under a wrapper shell, a resize in the middle of a typed line, the
// terminal closed under the program. Each leaves the terminal as it was and
// writes no file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dir_snapshot.hpp"
#include "diskette_copy.hpp"
#include "guide_flows.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
namespace keys = test_support::keys;

struct Screen {
    const char* name;
    const char* program;
    /// Brings the program to the screen.
    std::function<::testing::AssertionResult(PtyProgram&)> reach;
};

::testing::AssertionResult shows(PtyProgram& p, const char* text) {
    if (p.wait_for_text(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never showed " << text << "\n" << p.screen_text();
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"menu", "fet_guide", [](PtyProgram& p) { return shows(p, e2e_flows::fet_menu); }},
        {"prompt", "fet_guide", e2e_flows::fet_to_prompt},
        {"line input", "fet_guide",
         [](PtyProgram& p) {
             if (auto reached = e2e_flows::fet_to_prompt(p); !reached) return reached;
             p.type("2n44");
             return shows(p, "2n44");
         }},
        {"result table", "fet_guide", e2e_flows::fet_to_result_table},
        {"title picture", "welcome", [](PtyProgram& p) { return shows(p, "\u2580"); }},
    };
    return all;
}

struct Ending {
    const char* name;
    std::string_view keys;  // typed, or
    int signal;             // sent
    int status;
};

const Ending endings[] = {
    {"Ctrl-C", keys::ctrl_c, 0, 128 + SIGINT},
    {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
    {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
};

TEST(TerminalStress, EveryEndingOnEveryKindOfScreenGivesTheTerminalBackAndWritesNothing) {
    for (const Screen& screen : screens()) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(ending.name) + " on the " + screen.name);
            const test_support::DisketteCopy disk({screen.program, "menu"});
            ASSERT_TRUE(disk.programs_built());
            PtyProgram p(disk.path() / screen.program, disk.options());
            ASSERT_TRUE(screen.reach(p));
            p.settle();
            const test_support::DirSnapshot before = test_support::snapshot(disk.path());
            if (!ending.keys.empty()) p.type(ending.keys);
            if (ending.signal != 0) p.send_signal(ending.signal);
            EXPECT_EQ(p.wait_exit(), ending.status);
            EXPECT_EQ(p.stty(), p.stty_at_start());
            EXPECT_TRUE(p.cursor().visible);
            EXPECT_FALSE(p.alternate_screen());
            EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), "");
        }
    }
}

TEST(TerminalStress, CtrlZUnderAWrapperShellStopsTheWholeJobAndResumesWithARedraw) {
    // An interactive shell with job control runs the guide inside
    // `sh -c '...; echo ...'`: Ctrl-Z must stop the wrapper too, or the
    // shell keeps waiting for it and never gets the terminal back.
    const test_support::DisketteCopy disk({"fet_guide"});
    ASSERT_TRUE(disk.programs_built());
    test_support::PtyOptions options = disk.options();
    options.args = {"--norc", "--noprofile", "-i"};
    options.env = {{"PS1", "SHELL READY$ "}, {"HISTFILE", "/dev/null"}};
    PtyProgram shell("/bin/bash", options);
    ASSERT_TRUE(shell.wait_for_text("SHELL READY$")) << shell.screen_text();
    // The modes as the shell gives them to the programs it runs.
    shell.type("stty -g > stty-before\r");
    ASSERT_TRUE(shell.wait_until([&] { return fs::exists(disk.path() / "stty-before"); }))
        << shell.screen_text();
    shell.type("sh -c './fet_guide; echo WRAPPER-END'\r");
    ASSERT_TRUE(shell.wait_for_text(e2e_flows::fet_menu)) << shell.screen_text();
    shell.settle();
    test_support::DirSnapshot before = test_support::snapshot(disk.path());
    before.erase("stty-before");

    shell.type(keys::ctrl_z);
    ASSERT_TRUE(
        shell.wait_until([&] { return shell.screen_contains("Stopped"); }, std::chrono::milliseconds{5000}))
        << "the shell did not get the terminal back\n"
        << shell.screen_text();
    EXPECT_FALSE(shell.alternate_screen());
    EXPECT_TRUE(shell.cursor().visible);

    shell.type("fg\r");
    ASSERT_TRUE(shell.wait_until([&] {
        return shell.alternate_screen() && shell.screen_contains(e2e_flows::fet_menu);
    })) << "no redraw on resume\n"
        << shell.screen_text();
    shell.settle();
    // Still answering: the list marker moves.
    shell.type(keys::space);
    ASSERT_TRUE(shell.wait_until([&] { return shell.row_text(15).find("--->") != std::string::npos; }))
        << shell.screen_text();
    shell.type(keys::ctrl_c);
    ASSERT_TRUE(shell.wait_for_text("WRAPPER-END")) << shell.screen_text();
    EXPECT_FALSE(shell.alternate_screen());
    EXPECT_TRUE(shell.cursor().visible);
    shell.type("stty -g > stty-after; exit\r");
    EXPECT_EQ(shell.wait_exit(), 0);
    EXPECT_EQ(disk.dir.read("stty-after"), disk.dir.read("stty-before"));
    fs::remove(disk.path() / "stty-after");
    test_support::DirSnapshot after = test_support::snapshot(disk.path());
    after.erase("stty-before");
    EXPECT_EQ(test_support::changes(before, after), "");
}

TEST(TerminalStress, AResizeInTheMiddleOfATypedLineKeepsTheLine) {
    const test_support::DisketteCopy disk({"fet_guide"});
    ASSERT_TRUE(disk.programs_built());
    PtyProgram p(disk.path() / "fet_guide", disk.options());
    ASSERT_TRUE(e2e_flows::fet_to_prompt(p));
    p.type("2n44");
    ASSERT_TRUE(p.wait_for_text("2n44")) << p.screen_text();
    const test_support::DirSnapshot before = test_support::snapshot(disk.path());

    p.resize(10, 40);
    ASSERT_TRUE(p.wait_for_text("80 x 25 characters (now 40 x 10)")) << p.screen_text();
    p.type("1");  // typed while the screen is too small
    p.resize(25, 80);
    ASSERT_TRUE(p.wait_for_text("2n441")) << p.screen_text();
    EXPECT_TRUE(p.screen_contains(e2e_flows::part_number_request));
    p.type("6\r");
    ASSERT_TRUE(p.wait_for_text("2N4416")) << p.screen_text();
    p.type(keys::ctrl_c);
    EXPECT_EQ(p.wait_exit(), 128 + SIGINT);
    EXPECT_EQ(p.stty(), p.stty_at_start());
    EXPECT_TRUE(p.cursor().visible);
    EXPECT_FALSE(p.alternate_screen());
    EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), "");
}

TEST(TerminalStress, ATerminalClosedUnderTheProgramEndsItQuietly) {
    // Closed on the menu and in the middle of a typed line: the program ends
    // at once (a busy loop on the dead terminal would keep it running) and
    // writes nothing.
    for (bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "line input" : "menu");
        const test_support::DisketteCopy disk({"fet_guide"});
        ASSERT_TRUE(disk.programs_built());
        PtyProgram p(disk.path() / "fet_guide", disk.options());
        if (typing) {
            ASSERT_TRUE(e2e_flows::fet_to_prompt(p));
            p.type("2n");
            ASSERT_TRUE(p.wait_for_text("2n")) << p.screen_text();
        } else {
            ASSERT_TRUE(p.wait_for_text(e2e_flows::fet_menu)) << p.screen_text();
        }
        p.settle();
        const test_support::DirSnapshot before = test_support::snapshot(disk.path());
        p.close_terminal();
        const std::optional<int> status = p.wait_exit(std::chrono::milliseconds{5000});
        ASSERT_TRUE(status.has_value()) << "still running after its terminal was closed";
        EXPECT_EQ(*status, 128 + SIGHUP);
        EXPECT_EQ(test_support::changes(before, test_support::snapshot(disk.path())), "");
    }
}

}  // namespace
