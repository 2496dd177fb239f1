// The DYNAVOLT MENU: banner box, help lines, title and items, cell by cell,
// on colour and monochrome displays, and the banners of the categories (the
// keys of the menu: tests/both_guides).
#include <gtest/gtest.h>

#include "dynavolt_guide/tables.hpp"
#include "guides.hpp"
#include "screen_check.hpp"
#include "test_names.hpp"

namespace dynavolt_lookup_test {
namespace {

using namespace test_support::colours;
using test_support::DynavoltRun;

using test_support::has_text;
using test_support::row_is_blank;

// One display type: the text written to config.zvk and the colour numbers the menu must then use.
struct DisplayCase {
    const char* flag;
    int box_fg, box_bg;  // banner box
    int text_fg, bg;     // ordinary text on the screen background
    int title_fg;
    int key_fg;   // key names, the current item and its marker
    int item_fg;  // the other items
};

class MenuDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(MenuDisplay, DrawsBannerHelpTitleAndItems) {
    const DisplayCase& c = GetParam();
    DynavoltRun guide(c.flag);
    ASSERT_EQ(guide.run(), std::nullopt);
    const console::Screen& s = guide.screen();
    SCOPED_TRACE(test_support::dump(s));

    // The box: double-line frame round three text lines, on blue.
    EXPECT_TRUE(has_text(s, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", c.box_fg, c.box_bg));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(has_text(s, row, 1, "\xBA", c.box_fg, c.box_bg));
        EXPECT_TRUE(has_text(s, row, 80, "\xBA", c.box_fg, c.box_bg));
    }
    EXPECT_TRUE(has_text(s, 5, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", c.box_fg, c.box_bg));
    EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", c.box_fg, c.box_bg));
    EXPECT_TRUE(has_text(s, 4, 30, "A generation ahead in DYNAVOLT ... DYNAVOLT - 6", c.box_fg, c.box_bg));
    EXPECT_TRUE(has_text(s, 2, 2, " ", c.box_fg, c.box_bg));  // the padding is part of the box
    EXPECT_TRUE(row_is_blank(s, 6));

    EXPECT_TRUE(has_text(s, 7, 1, "Use the ", c.text_fg, c.bg));
    EXPECT_TRUE(has_text(s, 7, 9, "SPACE ", c.key_fg, c.bg));
    EXPECT_TRUE(has_text(s, 7, 15, "bar to move the cursor.", c.text_fg, c.bg));
    EXPECT_TRUE(has_text(s, 8, 9, "ENTER ", c.key_fg, c.bg));
    EXPECT_TRUE(has_text(s, 8, 15, "key to select feature.", c.text_fg, c.bg));
    EXPECT_TRUE(has_text(s, 9, 9, "ESCAPE ", c.key_fg, c.bg));
    EXPECT_TRUE(has_text(s, 9, 16, "key to return to the MAIN MENU.", c.text_fg, c.bg));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(row_is_blank(s, 11));
    EXPECT_TRUE(has_text(s, 12, 28, "D Y N A V O L T   M E N U", c.title_fg, c.bg));

    EXPECT_TRUE(has_text(s, 14, 18, "--->", c.key_fg, c.bg));
    EXPECT_TRUE(has_text(s, 14, 29, "LOOK UP BY PART NUMBER", c.key_fg, c.bg));
    EXPECT_TRUE(has_text(s, 15, 18, "    ", c.item_fg, c.bg));
    EXPECT_TRUE(has_text(s, 15, 27, "LOOK UP BY CHARACTERISTICS", c.item_fg, c.bg));
    EXPECT_TRUE(row_is_blank(s, 16));
    EXPECT_TRUE(has_text(s, 17, 34, "INSTRUCTIONS", c.item_fg, c.bg));
    EXPECT_TRUE(has_text(s, 18, 30, "FEATURED NEW PRODUCTS", c.item_fg, c.bg));
    EXPECT_TRUE(has_text(s, 25, 1, std::string(80, ' ')));  // key line off, never written
    EXPECT_FALSE(s.key_line());
    EXPECT_EQ(s.border(), c.bg);
}

// On the monochrome display key names and other items share colour 15, so there the marker alone
// tells which item is current.
INSTANTIATE_TEST_SUITE_P(Displays, MenuDisplay,
                         ::testing::Values(DisplayCase{"-1", 15, 1, 15, 7, 0, 9, 14},
                                           // Monochrome: light text on black, the box too.
                                           DisplayCase{"0", 15, 0, 15, 0, 15, 15, 15}),
                         [](const auto& info) {
                             // The std::string makes this a comparison of contents; two const char
                             // pointers would be compared by address.
                             return std::string(info.param.flag == std::string("0") ? "monochrome"
                                                                                    : "colour");
                         });

// Banner texts are the guide's own wording, but each must stand inside the
// frame and begin row 2 with its category's subject.
TEST(DynavoltBanners, EveryBannerFitsItsBoxAndNamesItsSubject) {
    // Categories are numbered from 1, so entry 0 is a filler that keeps the index equal to the
    // banner number. A further category needs a further entry here.
    const std::array<std::string_view, 9> row_2_begins{"",
                                                       "DYNAVOLT offers the broadest",
                                                       "N-CHANNEL DYNAVOLT...",
                                                       "P-CHANNEL DYNAVOLT...",
                                                       "N-CHANNEL SMALL SIGNAL AND MEDIUM POWER PRODUCTS...",
                                                       "P-CHANNEL SMALL SIGNAL AND MEDIUM POWER...",
                                                       "HI-REL DYNAVOLT...",
                                                       "Gatelinkers...",
                                                       "QUAD ARRAYS..."};
    for (int k = 1; k <= dynavolt_guide::category_count; ++k) {
        SCOPED_TRACE("banner " + std::to_string(k));
        const auto& text = dynavolt_guide::banner_texts[static_cast<std::size_t>(k)];
        for (const auto& row : text.rows)
            for (const auto& piece : row)
                if (!piece.text.empty()) {
                    // Columns 1 and 80 belong to the frame, so a piece may use 2 to 79. A text of
                    // 28 characters at column 3, for instance, ends in column 30.
                    EXPECT_GE(piece.column, 2);
                    EXPECT_LE(piece.column + static_cast<int>(piece.text.size()) - 1, 79) << piece.text;
                }
        const auto& lines = dynavolt_guide::banner(k).lines;
        // Each line must be padded to the full inner width, or the right side of the frame would
        // not land in column 80.
        for (const std::string& line : lines) EXPECT_EQ(line.size(), 78U);
        const std::string& row_2 = lines[0];
        const std::size_t first = row_2.find_first_not_of(' ');
        // Stops the test on an all-blank row, because substr would throw with npos as its start.
        ASSERT_NE(first, std::string::npos);
        // The row is cut to the length of the expected beginning, so the wording after it is free
        // to change.
        EXPECT_EQ(row_2.substr(first, row_2_begins[static_cast<std::size_t>(k)].size()),
                  row_2_begins[static_cast<std::size_t>(k)]);
    }
}

}  // namespace
}  // namespace dynavolt_lookup_test
