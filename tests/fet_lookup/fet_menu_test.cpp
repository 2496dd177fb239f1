// The FET MENU's own screen on colour and monochrome displays, and the
// feature each item starts (the keys of the menu: tests/both_guides).
#include <string>

#include "fet_fixture.hpp"

namespace fet_test {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

using FetStartUp = FetTest;

// Covers the FET MENU in two ways: by running the guide and reading the finished screen, and by
// calling fet_menu() directly to see which screen it returns. This first test replaces the
// fixture's -1 in config.zvk with 0, which must be done before run() reads the file. Help keys,
// title and marker, coloured differently on a colour display, then all appear in 15 on 0, and the
// border is 0.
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

// No keys are queued, so the run stops at the menu as first drawn, with item 1 marked.
TEST_F(FetMenu, DrawsBannerHelpLinesTitleAndItems) {
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    // The two corners and 78 line characters between them fill the 80 columns.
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
    // 31 blanks and the 15 characters of the title make 46, so nothing stands behind it.
    EXPECT_EQ(s.row_trimmed(12).size(), 46U);
    EXPECT_TRUE(row_is_blank(s, 13));
    EXPECT_TRUE(row_is_blank(s, 16));
    EXPECT_TRUE(test_support::menu_marks<test_support::Fet>(s, 1));
    EXPECT_EQ(s.border(), white);
    EXPECT_FALSE(s.key_line());
}

// The menu starts at item 1 on each call, whatever was chosen before. If it resumed at the last
// choice, two spaces in the third round would start from item 2 and reach item 4 instead of 3.
TEST_F(FetMenu, EnterStartsTheMarkedFeature) {
    const fet_guide::ScreenId expected[] = {
        fet_guide::ScreenId::part_number_lookup, fet_guide::ScreenId::characteristic_lookup,
        fet_guide::ScreenId::instructions, fet_guide::ScreenId::manufacturing_capabilities,
        fet_guide::ScreenId::new_products};
    // One guide serves the whole loop, so menu_choice still holds the previous round's value when
    // the next call begins.
    fet_guide::FetGuide guide = fet_guide::program.start(console);
    for (int spaces = 0; spaces < 5; ++spaces) {
        services.type(std::string(static_cast<std::size_t>(spaces), ' '));
        services.press_enter();
        EXPECT_EQ(fet_guide::fet_menu(guide), expected[spaces]) << spaces << " spaces";
        // Items count from 1: no space gives 1, four spaces give 5.
        EXPECT_EQ(guide.menu_choice, spaces + 1);
    }
    // ESC returns leave instead of the screen of an item.
    services.press_escape();
    EXPECT_EQ(fet_guide::fet_menu(guide), fet_guide::ScreenId::leave);
}

}  // namespace
}  // namespace fet_test
