// LOOK UP BY PART NUMBER in either guide: the prompt, the echo of the typed
// number and the searching line, RETURN back to the menu, the line input's
// refusal of a comma, and the end of a data sheet.
#include <string>
#include <vector>

#include "both_guides.hpp"

namespace both_guides {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

// Follows a look-up by part number from the prompt to the data sheet and back to the guide menu.
// The constructor writes the guide's data files, so that a look-up has something to search; the
// tests then queue a typed line, run the guide and read the screen. Files opened and the screen at
// the moment of opening are observed through the services, for what the final screen no longer
// shows.
template <class Guide>
class PartNumberPrompt : public test_support::GuideTest<Guide> {
protected:
    PartNumberPrompt() { Guide::write_data(this->dir); }

    /// Checks that the guide menu is shown with its first item marked.
    ::testing::AssertionResult back_at_the_menu() {
        auto result = menu_shown<Guide>(this->screen());
        // The marker is only looked at when the menu itself was found, so the first failure keeps
        // its own message; the screen dump is added in either case.
        if (result) result = has_text(this->screen(), 14, 18, "--->");
        return result << "\n" << test_support::dump(this->screen());
    }
};
TYPED_TEST_SUITE(PartNumberPrompt, Guides, GuideName);

TYPED_TEST(PartNumberPrompt, PromptWaitsAtColumn62) {
    this->services.press_enter();
    ASSERT_EQ(this->run(), std::nullopt);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(test_support::dump(s));
    const test_support::PlacedText& banner = TypeParam::banner;
    EXPECT_TRUE(has_text(s, banner.row, banner.column, banner.text, banner.foreground, banner.background));
    const std::string menu = std::string(TypeParam::menu_name) + " ";
    EXPECT_TRUE(has_text(s, 7, 1, "To return to the ", bright_white, white));
    EXPECT_TRUE(has_text(s, 7, 18, menu, light_blue, white));
    // The instruction follows the menu name and its trailing space: a name of ten letters puts it
    // at column 29.
    EXPECT_TRUE(has_text(s, 7, 18 + static_cast<int>(menu.size()), "type RETURN instead of a part number.",
                         bright_white, white));
    for (int row = 8; row <= 11; ++row) EXPECT_TRUE(row_is_blank(s, row)) << row;
    EXPECT_TRUE(has_text(s, 12, 1, "Please type in the specific part number you wish to examine  ",
                         bright_white, white));
    EXPECT_EQ(s.cursor_row(), 12);
    // The prompt fills columns 1 to 61, its two trailing spaces included, so typing starts right
    // after it.
    EXPECT_EQ(s.cursor_column(), 62);
}

TYPED_TEST(PartNumberPrompt, EchoOfTheNormalisedNumberAndTheSearchingLine) {
    console::Screen at_search;
    // The searching line is gone from the final screen, so the screen is copied when the part file
    // is opened.
    this->capture_on_open(TypeParam::part_file, at_search);
    this->look_up("  ab 12");
    EXPECT_EQ(this->run(), std::nullopt);
    const console::Screen& s = at_search;
    SCOPED_TRACE(test_support::dump(s));
    const test_support::PlacedText& banner = TypeParam::banner;
    EXPECT_TRUE(has_text(s, banner.row, banner.column, banner.text, banner.foreground, banner.background));
    EXPECT_TRUE(has_text(s, 12, 62, "  ab 12"));  // typing starts at column 62
    EXPECT_TRUE(has_text(s, 13, 1, "AB12 ", bright_white, white));
    // Comparing the whole row as well shows that nothing else stands beside the echo.
    EXPECT_EQ(s.row_trimmed(13), "AB12");
    EXPECT_TRUE(row_is_blank(s, 14));
    EXPECT_TRUE(row_is_blank(s, 15));
    EXPECT_TRUE(has_text(s, 16, 1, "Searching...", blink_white, white));
    EXPECT_EQ(s.row_trimmed(16), "Searching...");
}

TYPED_TEST(PartNumberPrompt, ReturnOrAnEmptyLineGoesBackToTheMenu) {
    // Blanks are dropped, case is ignored and enclosing quotes are removed before the comparison,
    // so "re turn" counts as RETURN too.
    for (std::string_view typed :
         {"", "   ", "RETURN", "return", "Return", " RETURN ", "  RETURN  ", "re turn", "\"return\""}) {
        SCOPED_TRACE(std::string("typed '") + std::string(typed) + "'");
        // The list of opened files grows from run to run; without clearing it, the comparison
        // below would fail from the second input on.
        this->services.opened_files.clear();
        this->look_up(typed);
        EXPECT_EQ(this->run(), std::nullopt);
        EXPECT_TRUE(this->back_at_the_menu());
        // No data file is needed for that, so none is opened.
        EXPECT_EQ(this->services.opened_files, std::vector<std::string>{"config.zvk"});
    }
    // Only the whole word leads back: one letter more makes it a part number, which is searched
    // for and reported as not found.
    this->look_up("returns");
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(has_text(this->screen(), 12, 1, "This part RETURNS is not"));
}

TYPED_TEST(PartNumberPrompt, CommaOutsideQuotesIsRefused) {
    this->services.press_enter();
    this->services.type_line(std::string(TypeParam::part) + ",X");
    EXPECT_EQ(this->run(), std::nullopt);
    const console::Screen& s = this->screen();
    EXPECT_TRUE(has_text(s, 13, 1, "?Redo from start"));
    EXPECT_EQ(s.row_trimmed(13), "?Redo from start");
    // The input is asked for again on the next row without repeating the prompt: two blank
    // columns, then the cursor.
    EXPECT_EQ(s.row_text(14).substr(0, 3), "   ");
    EXPECT_EQ(s.cursor_row(), 14);
    EXPECT_EQ(s.cursor_column(), 3);

    // Inside quotes a comma is part of the text.
    this->look_up("\"" + std::string(TypeParam::part) + ",X\"");
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(has_text(this->screen(), 12, 1, "This part " + std::string(TypeParam::part) + ",X is not"));
}

TYPED_TEST(PartNumberPrompt, KeysPressedWhileTheDataSheetIsDrawnDoNotEndIt) {
    // The keys arrive when the part file is opened, before the sheet is drawn; testing the name
    // keeps the opening of other files from adding them.
    this->services.on_open = [this](std::string_view name) {
        if (name == TypeParam::part_file) this->services.type_ahead("xy");
    };
    this->look_up(TypeParam::part);
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(has_text(this->screen(), 9, 15,
                         "Here is the data for part number " + std::string(TypeParam::part) + ":"));

    // The hook is still set, so "xy" is typed ahead again and dropped, and the key queued next is
    // the one that ends the sheet.
    this->look_up(TypeParam::part);
    this->services.type("k");  // the key that ends the data sheet
    EXPECT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(this->back_at_the_menu());
}

TYPED_TEST(PartNumberPrompt, AnyKeyAfterADataSheetReturnsToTheMenu) {
    // A letter, a function key without a character and Escape: here Escape leads to the guide
    // menu, whereas at that menu it would hand over to the MAIN MENU.
    for (console::Key key : {console::Key::normal('q'), console::Key::extended(console::scan_code::f10),
                             console::Key::normal(console::key_code::escape)}) {
        this->look_up(TypeParam::part);
        this->services.type(key);
        EXPECT_EQ(this->run(), std::nullopt);
        EXPECT_TRUE(this->back_at_the_menu());
    }
}

}  // namespace
}  // namespace both_guides
