// Start-up and the FET MENU.
#include <string>

#include "fet_fixture.hpp"

namespace fet_test {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

constexpr int item_rows[] = {14, 15, 17, 18, 19};
constexpr int item_columns[] = {29, 27, 34, 27, 30};
constexpr std::string_view items[] = {"LOOK UP BY PART NUMBER", "LOOK UP BY CHARACTERISTICS", "INSTRUCTIONS",
                                      "MANUFACTURING CAPABILITIES", "FEATURED NEW PRODUCTS"};

/// Checks the marker and the colours of all five items with `current` marked.
::testing::AssertionResult menu_marks(const console::Screen& screen, int current) {
    for (int i = 0; i < 5; ++i) {
        const bool is_current = i + 1 == current;
        const int colour = is_current ? light_blue : yellow;
        auto result = has_text(screen, item_rows[i], 18, is_current ? "--->" : "    ", colour, white);
        if (result) result = has_text(screen, item_rows[i], item_columns[i], items[i], colour, white);
        if (!result) return result << "(item " << i + 1 << ", expected item " << current << " marked)";
    }
    return ::testing::AssertionSuccess();
}

using FetStartUp = FetTest;

TEST_F(FetStartUp, MissingConfigurationStopsBeforeAnythingIsDrawn) {
    std::filesystem::remove(dir.path() / "config.zvk");
    EXPECT_EQ(fatal_error(), "File not found");
    for (int row = 1; row <= console::screen_rows; ++row) EXPECT_TRUE(row_is_blank(screen(), row));

    dir.write("config.zvk", "\r\n\x1A");
    EXPECT_EQ(fatal_error(), "Input past end");
}

TEST_F(FetStartUp, MonochromeFlagDrawsLightOnBlack) {
    dir.write("config.zvk", " 0 \r\n\x1A");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 1, 1, "\xC9", 15, 0));
    EXPECT_TRUE(has_text(screen(), 2, 27, "KORVANTEL:  The Source for FETs", 15, 0));
    EXPECT_TRUE(has_text(screen(), 12, 32, "F E T   M E N U", 15, 0));
    EXPECT_TRUE(has_text(screen(), 7, 9, "SPACE ", 15, 0));
    EXPECT_TRUE(has_text(screen(), 14, 18, "--->", 15, 0));
    EXPECT_EQ(screen().border(), 0);
}

using FetMenu = FetTest;

TEST_F(FetMenu, DrawsBannerHelpLinesTitleAndItems) {
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    EXPECT_TRUE(has_text(s, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", bright_white, red));
    EXPECT_TRUE(has_text(s, 2, 1, "\xBA", bright_white, red));
    EXPECT_TRUE(has_text(s, 2, 27, "KORVANTEL:  The Source for FETs", bright_white, red));
    EXPECT_TRUE(has_text(s, 3, 14, "-World's Leading Supplier", bright_white, red));
    EXPECT_TRUE(has_text(s, 3, 52, "-Broadest Product Line", bright_white, red));
    EXPECT_TRUE(has_text(s, 4, 14, "-Multiple Packaging", bright_white, red));
    EXPECT_TRUE(has_text(s, 4, 52, "-Unsurpassed Quality", bright_white, red));
    EXPECT_TRUE(has_text(s, 4, 80, "\xBA", bright_white, red));
    EXPECT_TRUE(has_text(s, 5, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", bright_white, red));
    EXPECT_TRUE(row_is_blank(s, 6));

    EXPECT_TRUE(has_text(s, 7, 1, "Use the ", bright_white, white));
    EXPECT_TRUE(has_text(s, 7, 9, "SPACE ", light_blue, white));
    EXPECT_TRUE(has_text(s, 7, 15, "bar to move the cursor.", bright_white, white));
    EXPECT_TRUE(has_text(s, 8, 9, "ENTER ", light_blue, white));
    EXPECT_TRUE(has_text(s, 8, 15, "key to select feature.", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 9, "ESCAPE ", light_blue, white));
    EXPECT_TRUE(has_text(s, 9, 16, "key to return to the MAIN MENU.", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(row_is_blank(s, 11));
    EXPECT_TRUE(has_text(s, 12, 1, std::string(31, ' ')));
    EXPECT_TRUE(has_text(s, 12, 32, "F E T   M E N U", black, white));
    EXPECT_EQ(s.row_trimmed(12).size(), 46U);
    EXPECT_TRUE(row_is_blank(s, 13));
    EXPECT_TRUE(row_is_blank(s, 16));
    EXPECT_TRUE(menu_marks(s, 1));
    EXPECT_EQ(s.border(), white);
    EXPECT_FALSE(s.key_line());
}

TEST_F(FetMenu, SpaceMovesTheMarkerWithWrapAroundAndOtherKeysChangeNothing) {
    services.type("    ");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(menu_marks(screen(), 5));

    services.type("     ");  // the last item's SPACE comes back to the first
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(menu_marks(screen(), 1));

    services.type(" ");
    for (std::uint8_t scan : {console::scan_code::down, console::scan_code::up, console::scan_code::right,
                              console::scan_code::f1, console::scan_code::home}) {
        services.type(console::Key::extended(scan));
    }
    services.type("lL5");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(menu_marks(screen(), 2));
}

TEST_F(FetMenu, KeysTypedWhileTheMenuIsDrawnAreDiscarded) {
    services.type_ahead("   ");
    services.type_ahead(console::Key::normal(console::key_code::escape));
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(menu_marks(screen(), 1));
}

TEST_F(FetMenu, EscapeHandsOverToTheMainMenu) {
    services.type("  ");
    services.press_escape();
    EXPECT_EQ(run(), "Menu");
}

TEST_F(FetMenu, EnterStartsTheMarkedFeature) {
    const fet_guide::ScreenId expected[] = {
        fet_guide::ScreenId::part_number_lookup, fet_guide::ScreenId::characteristic_lookup,
        fet_guide::ScreenId::instructions, fet_guide::ScreenId::manufacturing_capabilities,
        fet_guide::ScreenId::new_products};
    fet_guide::FetGuide guide = fet_guide::program.start(console);
    for (int spaces = 0; spaces < 5; ++spaces) {
        services.type(std::string(static_cast<std::size_t>(spaces), ' '));
        services.press_enter();
        EXPECT_EQ(fet_guide::fet_menu(guide), expected[spaces]) << spaces << " spaces";
        EXPECT_EQ(guide.menu_choice, spaces + 1);
    }
    services.press_escape();
    EXPECT_EQ(fet_guide::fet_menu(guide), fet_guide::ScreenId::leave);
}

TEST_F(FetMenu, ReturningFromAFeatureMarksTheFirstItemAgain) {
    look_up("RETURN");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 12, 32, "F E T   M E N U", black, white));
    EXPECT_TRUE(menu_marks(screen(), 1));
}

TEST_F(FetMenu, TheCallStackStaysFlatOverLongSessions) {
    // Each round trip returns to the loop; a menu that called itself would
    // run out of stack long before this ends.
    for (int i = 0; i < 20000; ++i) look_up("");
    services.press_escape();
    EXPECT_EQ(run(), "Menu");
}

}  // namespace
}  // namespace fet_test
