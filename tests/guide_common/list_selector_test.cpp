/*
 * Drives the menu selector with scripted keys and checks the item it returns and the text and
 * colours left on the screen. Two pure functions, for an item's column and for the item after the
 * current one, are tested from tables without a screen. The other tests queue their keys first and
 * then run the selector, which takes them until ENTER or ESC ends it. Items are numbered from 1,
 * which leaves 0 free to mean that the user left or that no item is skipped.
 */
#include "guide_common/list_selector.hpp"

#include <string>

#include <gtest/gtest.h>

#include "console.hpp"
#include "memory_pc.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace {

using guide_common::ListInstance;
using test_support::has_text;

TEST(ListSelector, CentresItemsOnColumnForty) {
    // The last value is the items' column, and 0 asks for centring: 40 less half the length. 22
    // characters give 40 - 11 = 29, and 21 give 29.5, which becomes 30. The other list below names
    // column 35, so there the length does not matter.
    const ListInstance centred{{}, {}, 18, 0};
    const struct {
        std::string_view item;
        int column;
    } cases[] = {
        {"LOOK UP BY PART NUMBER", 29}, {"LOOK UP BY CHARACTERISTICS", 27},
        {"INSTRUCTIONS", 34},           {"MANUFACTURING CAPABILITIES", 27},
        {"FEATURED NEW PRODUCTS", 30},  // 29.5 rounds up
        {"D Y N A V O L T", 33},        {"", 40},
    };
    for (const auto& c : cases) EXPECT_EQ(guide_common::item_column(centred, c.item), c.column) << c.item;
    EXPECT_EQ(guide_common::item_column(ListInstance{{}, {}, 25, 35}, "ANY LENGTH AT ALL"), 35);
}

// The step is one item on, back to 1 after the last, and one more if that lands on the skipped
// item. From 4 of 4 skipping 1, it wraps to 1 and passes on to 2.
TEST(ListSelector, NextItemWrapsAndPassesOverTheSkippedItem) {
    const struct {
        int current, count, skip, next;
    } cases[] = {
        {1, 5, 0, 2}, {5, 5, 0, 1},  // wrap-around
        {1, 1, 0, 1},                // a list of one
        {2, 4, 3, 4}, {4, 4, 3, 1},  // skip inside, wrap at the end
        {1, 4, 2, 3},                // skip right behind the current item
        {3, 4, 4, 1},                // highest skipped: from N - 1 back to 1
        {4, 4, 1, 2},                // lowest skipped: wrap to the lowest other one
        {2, 2, 1, 2},                // two items, one skipped: SPACE stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guide_common::next_item(c.current, c.count, c.skip), c.next)
            << "current " << c.current << " of " << c.count << " skipping " << c.skip;
    }
}

class Selector : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};
    console::Screen& screen = console.screen();
    guide_common::Palette palette = guide_common::palette_from_flag(-1);
    // The rows are 14, 15 and 17, so row 16 lies between two items and must stay blank. The marker
    // stands in column 25, the items in column 35.
    ListInstance list{{"ONE", "TWO", "THREE"}, {14, 15, 17}, 25, 35};

    // Clears the screen before each run, so nothing from an earlier run can satisfy a check. The
    // keys have to be queued before the call.
    int run(int first = 1, int skip = 0) {
        screen.set_colour(palette.bright_white, palette.white);
        screen.clear();
        return guide_common::run_selector(console, palette, list, first, skip);
    }
    ::testing::AssertionResult marked(int row, std::string_view item) {
        auto result = has_text(screen, row, 25, "--->", palette.light_blue, palette.white);
        if (!result) return result;
        return has_text(screen, row, 35, item, palette.light_blue, palette.white);
    }
    ::testing::AssertionResult unmarked(int row, std::string_view item) {
        auto result = has_text(screen, row, 25, "    ", palette.yellow, palette.white);
        if (!result) return result;
        return has_text(screen, row, 35, item, palette.yellow, palette.white);
    }
};

TEST_F(Selector, EnterChoosesTheMarkedItemAndEscapeLeaves) {
    services.press_enter();
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(marked(14, "ONE"));
    EXPECT_TRUE(unmarked(15, "TWO"));
    EXPECT_TRUE(unmarked(17, "THREE"));
    EXPECT_TRUE(test_support::row_is_blank(screen, 16));

    services.press_escape();
    EXPECT_EQ(run(), 0);
}

TEST_F(Selector, SpaceMovesTheMarkerAndWrapsToTheFirstItem) {
    services.type("  ");
    services.press_enter();
    EXPECT_EQ(run(), 3);
    EXPECT_TRUE(marked(17, "THREE"));
    EXPECT_TRUE(unmarked(14, "ONE"));

    // Each run starts at item 1 again, so three steps go 2, 3 and back to 1.
    services.type("   ");
    services.press_enter();
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(marked(14, "ONE"));
    EXPECT_TRUE(unmarked(17, "THREE"));
}

TEST_F(Selector, OtherKeysRedrawWithoutMovingTheMarker) {
    services.type(" ");
    services.type(console::Key::extended(console::scan_code::down));
    services.type(console::Key::extended(console::scan_code::up));
    services.type(console::Key::extended(console::scan_code::f1));
    // Neither an item's first letter nor its number is a shortcut: "t" and "3" leave the marker on
    // TWO.
    services.type("tT3");
    services.type(console::Key::normal(console::key_code::tab));
    services.press_enter();
    EXPECT_EQ(run(), 2);
    EXPECT_TRUE(marked(15, "TWO"));
}

TEST_F(Selector, RedrawErasesAnOldMarkerOnly) {
    screen.set_colour(palette.bright_white, palette.white);
    screen.clear();
    screen.locate(15, 1);
    screen.print("left alone");
    services.type(" ");
    services.press_enter();
    // Called directly, because run() would clear the text just printed on row 15.
    EXPECT_EQ(guide_common::run_selector(console, palette, list, 1), 2);
    EXPECT_TRUE(unmarked(14, "ONE"));
    EXPECT_TRUE(marked(15, "TWO"));
    EXPECT_TRUE(has_text(screen, 15, 1, "left alone"));
}

TEST_F(Selector, KeysTypedAheadAreDiscarded) {
    // Had these keys counted, the run would have ended with 0 at the escape. The result 1 shows
    // that they were dropped before the selector read its first key.
    services.type_ahead("  ");
    services.type_ahead(console::Key::normal(console::key_code::escape));
    services.press_enter();
    EXPECT_EQ(run(), 1);
}

TEST_F(Selector, SkippedItemIsNeverMarked) {
    services.press_enter();
    EXPECT_EQ(run(1, 1), 2);  // starts at the lowest other item
    EXPECT_TRUE(unmarked(14, "ONE"));

    services.type("  ");
    services.press_enter();
    EXPECT_EQ(run(1, 1), 2);  // 2, 3, then back to 2

    services.type(" ");
    services.press_enter();
    EXPECT_EQ(run(1, 3), 2);
}

}  // namespace
