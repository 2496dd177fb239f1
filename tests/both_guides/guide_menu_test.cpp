// The guide menu of either guide: the configuration it starts from, the
// marker and its keys, the hand-over to the MAIN MENU, the return from a
// feature.
#include <filesystem>
#include <string>
#include <vector>

#include "both_guides.hpp"

namespace both_guides {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

// Drives the guide menu with scripted keys and checks what each run leaves behind. A test queues
// its keys, calls run(), then reads the screen or the result: nullopt while the guide stays in
// charge, "Menu" once it hands over. Runs within a test share the fixture, but each one starts
// with the marker on the first item.
template <class Guide>
class GuideMenu : public test_support::GuideTest<Guide> {};
TYPED_TEST_SUITE(GuideMenu, Guides, GuideName);

TYPED_TEST(GuideMenu, MissingConfigurationStopsBeforeAnythingIsDrawn) {
    std::filesystem::remove(this->dir.path() / "config.zvk");
    EXPECT_EQ(this->fatal_error(), "File not found");
    for (int row = 1; row <= console::screen_rows; ++row) EXPECT_TRUE(row_is_blank(this->screen(), row));

    // An empty line followed by the DOS end-of-file character: the file exists but holds no value
    // to read, which gives a different error from a missing file.
    this->dir.write("config.zvk", "\r\n\x1A");
    EXPECT_EQ(this->fatal_error(), "Input past end");
}

TYPED_TEST(GuideMenu, SpaceMovesTheMarkerWithWrapAround) {
    const int items = static_cast<int>(TypeParam::menu_items.size());
    // Going to items + 1 covers the wrap and one step after it: with three items, 3 spaces mark
    // item 1 and 4 spaces mark item 2.
    for (int spaces = 0; spaces <= items + 1; ++spaces) {
        SCOPED_TRACE(std::to_string(spaces) + " spaces");
        this->services.type(std::string(static_cast<std::size_t>(spaces), ' '));
        EXPECT_EQ(this->run(), std::nullopt);
        EXPECT_TRUE(menu_marks<TypeParam>(this->screen(), spaces % items + 1))
            << test_support::dump(this->screen());
        // Only the items are redrawn: the title stays.
        EXPECT_TRUE(menu_shown<TypeParam>(this->screen()));
    }
}

TYPED_TEST(GuideMenu, OtherKeysDoNotMoveTheMarker) {
    std::vector<console::Key> others;
    for (char c : std::string("xlL15\t")) others.push_back(console::Key::normal(static_cast<std::uint8_t>(c)));
    for (std::uint8_t scan : {console::scan_code::down, console::scan_code::up, console::scan_code::right,
                              console::scan_code::f1, console::scan_code::home}) {
        others.push_back(console::Key::extended(scan));
    }
    // Starting from the second item as well catches a key that sends the marker back to the first,
    // which would go unnoticed from there.
    for (int spaces : {0, 1}) {
        SCOPED_TRACE(std::to_string(spaces) + " spaces first");
        if (spaces == 1) this->services.press_space();
        for (const console::Key& key : others) this->services.type(key);
        EXPECT_EQ(this->run(), std::nullopt);
        EXPECT_TRUE(menu_marks<TypeParam>(this->screen(), spaces + 1));
        EXPECT_TRUE(menu_shown<TypeParam>(this->screen()));
    }
}

TYPED_TEST(GuideMenu, KeysTypedWhileTheMenuIsDrawnAreDiscarded) {
    this->services.type_ahead("   ");
    // If this key survived the drawing, run() would return "Menu" instead of nullopt.
    this->services.type_ahead(console::Key::normal(console::key_code::escape));
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(menu_marks<TypeParam>(this->screen(), 1));
}

TYPED_TEST(GuideMenu, EscapeHandsOverToTheMainMenu) {
    // The hand-over must not depend on which item is marked.
    for (int spaces : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(spaces) + " spaces");
        this->services.type(std::string(static_cast<std::size_t>(spaces), ' '));
        this->services.press_escape();
        EXPECT_EQ(this->run(), "Menu");
    }
}

TYPED_TEST(GuideMenu, ReturningFromAFeatureMarksTheFirstItemAgain) {
    this->look_up("RETURN");
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(menu_shown<TypeParam>(this->screen()));
    EXPECT_TRUE(menu_marks<TypeParam>(this->screen(), 1));
}

TYPED_TEST(GuideMenu, TheCallStackStaysFlatOverLongSessions) {
    // Each round trip returns to the loop; a menu that called itself would
    // run out of stack long before this ends.
    for (int i = 0; i < 20000; ++i) this->look_up("");
    // A single run plays all the queued trips, so reaching this last key shows that each of them
    // came back to the menu.
    this->services.press_escape();
    EXPECT_EQ(this->run(), "Menu");
}

}  // namespace
}  // namespace both_guides
