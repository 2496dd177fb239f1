// Alt with ENTER or TAB on a real terminal: the terminal sends ESC and the
// key in one burst, and on every menu, list and line prompt of the MAIN
// MENU and both guides that is an extended key that changes nothing, never
// ESC (which would leave the screen) followed by the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "diskette_copy.hpp"
#include "pty_harness.hpp"
#include "terminal_snapshot.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
using test_support::space_to;

// Both bytes of a chord stand in one string so that a single type call sends them together; typed
// in two calls, the ESC could be read as a key of its own.
constexpr std::string_view alt_enter = "\x1b\r";
constexpr std::string_view alt_tab = "\x1b\t";

using test_support::snapshot;
using test_support::Snapshot;

/// Alt-ENTER and Alt-TAB, each typed once the screen is still: the screen,
/// its colours and the cursor stay as they were.
void alt_keys_change_nothing(PtyProgram& p, const std::string& where) {
    // The same two expectations run for each screen, so the trace is what tells a failure on one
    // list from a failure on another.
    SCOPED_TRACE(where);
    p.settle();
    // Taken once, ahead of the loop: Alt-TAB is compared with the screen before Alt-ENTER, so a
    // lasting change made by the first key fails both rounds.
    const Snapshot before = snapshot(p);
    for (std::string_view key : {alt_enter, alt_tab}) {
        p.type(key);
        // The program gets time to react before the comparison; without the wait, a screen not yet
        // redrawn would pass as unchanged.
        p.settle();
        // EXPECT rather than ASSERT lets the second key and the caller's later screens run even
        // after a failure here.
        EXPECT_TRUE(p.running()) << "the program ended";
        EXPECT_TRUE(snapshot(p) == before) << p.screen_text();
    }
}

TEST(AltKeysE2E, ChangeNothingOnTheMainMenu) {
    const test_support::DisketteCopy disk({"menu"});
    ASSERT_TRUE(disk.programs_built());
    PtyProgram p(disk.path() / "menu", disk.options());
    ASSERT_TRUE(p.wait_for_text("M A I N   M E N U")) << p.screen_text();
    alt_keys_change_nothing(p, "MAIN MENU, first item");
    // Moves the marker to the second item, at row 15, column 18, so that a selection jumping back
    // to the first item would show as a change.
    ASSERT_TRUE(space_to(p, 15, 18));
    alt_keys_change_nothing(p, "MAIN MENU, second item");
}

TEST(AltKeysE2E, ChangeNothingOnTheFetGuidesListsAndPrompts) {
    // ESC on the FET MENU starts the menu program, so the copy holds it too: an Alt key taken for
    // ESC would bring up the MAIN MENU and fail the comparison.
    const test_support::DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    PtyProgram p(disk.path() / "fet_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    alt_keys_change_nothing(p, "FET MENU");

    // The look-up by part number: a line half typed.
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Please type in the specific part number you wish to examine"))
        << p.screen_text();
    // With nothing typed, an Alt-ENTER read as plain ENTER would submit an empty part number and
    // leave the prompt.
    alt_keys_change_nothing(p, "part number prompt, empty");
    p.type("2n43");
    alt_keys_change_nothing(p, "part number prompt, typed");
    // Continues the line that the Alt keys had to leave alone: 2n43 and 91 make 2n4391, and the CR
    // submits it.
    p.type("91\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.")) << p.screen_text();
    p.type(" ");
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();

    // The look-up by characteristics: every list and question of an amplifier query.
    ASSERT_TRUE(space_to(p, 15, 18));
    alt_keys_change_nothing(p, "FET MENU, second item");
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("fits your needs.")) << p.screen_text();
    alt_keys_change_nothing(p, "application list");
    p.type(test_support::keys::enter);  // AMPLIFIER
    ASSERT_TRUE(p.wait_for_text("importance to your application.")) << p.screen_text();
    // The parameter lists keep their marker in column 25, where the menus have it in column 18.
    ASSERT_TRUE(space_to(p, 15, 25));
    alt_keys_change_nothing(p, "highest-priority list");
    // The list is walked a row at a time, 15 and then 16, where Gain stands.
    ASSERT_TRUE(space_to(p, 16, 25));
    p.type(test_support::keys::enter);  // Gain
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Gain in micro mhos?")) << p.screen_text();
    p.type("99");
    alt_keys_change_nothing(p, "upper limit");
    // Completes the upper limit begun above, 99 and 999 making 99999, and then answers the lower
    // limit with 2000. Both answers go out together, so the second is typed ahead without waiting
    // for its prompt.
    p.type("999\r2000\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance to your application."))
        << p.screen_text();
    alt_keys_change_nothing(p, "second-priority list");
    ASSERT_TRUE(space_to(p, 15, 25));
    p.type(test_support::keys::enter);  // Noise
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Noise in nanovolts/Hz?")) << p.screen_text();
    // Two empty answers, upper and then lower limit, put no narrower bound on the noise and lead
    // straight to the package question.
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("At prompt, please enter package code  (number)")) << p.screen_text();
    p.type("7");
    alt_keys_change_nothing(p, "package question");
    // Submits the 7 typed before the Alt keys. Reaching the closing line afterwards shows that the
    // dialogue still runs to its end.
    p.type("\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.")) << p.screen_text();
}

TEST(AltKeysE2E, ChangeNothingOnTheDynavoltGuidesListsAndPrompts) {
    const test_support::DisketteCopy disk({"dynavolt_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    PtyProgram p(disk.path() / "dynavolt_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
    alt_keys_change_nothing(p, "DYNAVOLT MENU");

    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Please type in the specific part number you wish to examine"))
        << p.screen_text();
    p.type("dvzn");
    alt_keys_change_nothing(p, "part number prompt");
    // Completes dvzn to dvzn60; small letters are accepted here.
    p.type("60\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
    p.type(" ");
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();

    ASSERT_TRUE(space_to(p, 15, 18));
    alt_keys_change_nothing(p, "DYNAVOLT MENU, second item");
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Choose the technology which BEST fits your needs.")) << p.screen_text();
    ASSERT_TRUE(space_to(p, 15, 18));
    alt_keys_change_nothing(p, "category list");
    // Goes one item past the row just tested, to the third category, whose BVDSS values are
    // negative.
    ASSERT_TRUE(space_to(p, 16, 18));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of HIGHEST importance.")) << p.screen_text();
    alt_keys_change_nothing(p, "highest-priority list");
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for BVDSS in Volts?")) << p.screen_text();
    alt_keys_change_nothing(p, "upper limit, empty");
    // The first CR leaves the upper limit empty and moves on to the lower one, where -9 stays
    // unfinished. The helper settles before its snapshot, so the new prompt is on the screen by
    // then.
    p.type("\r-9");
    alt_keys_change_nothing(p, "lower limit, typed");
    // Turns -9 into -99999. With the empty upper limit read as 0, the range is [-99999, 0], the
    // same that two empty answers give in this category.
    p.type("9999\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance.")) << p.screen_text();
    alt_keys_change_nothing(p, "second-priority list");
    // BVDSS is already taken as first priority, and the marker starts on PD (max), so ENTER needs
    // no SPACE before it.
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for PD (max) in Watts?")) << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
}

}  // namespace
