// The banner box and the help lines, read back cell by cell.
#include <string>

#include <gtest/gtest.h>

#include "console.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/help_lines.hpp"
#include "guide_common/palette.hpp"
#include "memory_pc.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace {

using test_support::has_text;

// Members are built in declaration order, which matters here: services needs the path of dir,
// console needs services, and screen refers into console. The flag -1 gives the colour palette, so
// the tests can check plain colour numbers such as 15 on 4.
class ScreenBlocks : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};
    console::Screen& screen = console.screen();
    guide_common::Palette palette = guide_common::palette_from_flag(-1);
};

// Pieces are given in screen columns, and the frame takes column 1, so a piece starts at index
// column - 2: 27 gives 25 and 14 gives 12. Pieces need not come in column order, and an empty one
// leaves only blanks.
TEST(BannerLine, PlacesPiecesAtTheirScreenColumns) {
    const std::string line = guide_common::banner_line({{27, "TITLE"}, {14, "-left"}, {52, ""}});
    ASSERT_EQ(line.size(), 78U);
    EXPECT_EQ(line.substr(25, 5), "TITLE");  // column 27 is the 26th character inside the frame
    EXPECT_EQ(line.substr(12, 5), "-left");
    EXPECT_EQ(line.find_first_not_of(' '), 12U);
}

// Column 75 is index 73, which leaves 78 - 73 = 5 characters, so "FGH" is cut and the line keeps
// its width.
TEST(BannerLine, ClipsAPieceAtTheFrame) {
    const std::string line = guide_common::banner_line({{75, "ABCDEFGH"}});
    ASSERT_EQ(line.size(), 78U);
    EXPECT_EQ(line.substr(73), "ABCDE");
}

TEST_F(ScreenBlocks, BannerBoxFillsRowsOneToFiveAndLeavesRowSixEmpty) {
    // Start from another colour, so that the colours checked at the end must have been set by
    // draw_banner.
    screen.set_colour(4, 1);
    screen.print("old text");
    guide_common::Banner banner;
    banner.lines = {guide_common::banner_line({{27, "KORVANTEL"}}), guide_common::banner_line({{14, "-a"}}),
                    guide_common::banner_line({{52, "-b"}})};
    guide_common::draw_banner(console, palette, banner, palette.red);

    const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
    const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
    EXPECT_TRUE(has_text(screen, 1, 1, top, 15, 4));
    EXPECT_TRUE(has_text(screen, 5, 1, bottom, 15, 4));
    // Row r shows lines[r - 2] in columns 2 to 79, between the side bars in columns 1 and 80.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(has_text(screen, row, 1, "\xBA", 15, 4)) << "row " << row;
        EXPECT_TRUE(has_text(screen, row, 80, "\xBA", 15, 4)) << "row " << row;
        EXPECT_TRUE(has_text(screen, row, 2, banner.lines[static_cast<std::size_t>(row - 2)], 15, 4));
    }
    EXPECT_TRUE(has_text(screen, 2, 27, "KORVANTEL", 15, 4));
    EXPECT_TRUE(has_text(screen, 6, 1, std::string(80, ' '), 15, 7));
    EXPECT_TRUE(test_support::row_is_blank(screen, 7));
    EXPECT_EQ(screen.cursor_row(), 7);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(screen.foreground(), palette.bright_white);
    EXPECT_EQ(screen.background(), palette.white);
    EXPECT_EQ(screen.border(), palette.white);
    EXPECT_FALSE(screen.key_line());
}

TEST_F(ScreenBlocks, BannerBoxTakesTheGivenBackground) {
    // A banner with no text set still gets its side bars and 78 blanks in the box colour.
    guide_common::draw_banner(console, palette, guide_common::Banner{}, palette.blue);
    EXPECT_TRUE(has_text(screen, 3, 1, "\xBA" + std::string(78, ' ') + "\xBA", 15, 1));
}

TEST_F(ScreenBlocks, HelpLinesStressTheKeyNames) {
    screen.set_colour(palette.bright_white, palette.white);
    screen.clear();
    guide_common::help_lines(console, palette, "key to select feature.", "key to return to the MAIN MENU.");
    // "Use the " fills columns 1 to 8, so each key name starts at 9. "SPACE " and "ENTER " are six
    // characters long and put the rest at 15; "ESCAPE " has seven and puts it at 16.
    EXPECT_TRUE(has_text(screen, 1, 1, "Use the ", 15, 7));
    EXPECT_TRUE(has_text(screen, 1, 9, "SPACE ", 9, 7));
    EXPECT_TRUE(has_text(screen, 1, 15, "bar to move the cursor.", 15, 7));
    EXPECT_TRUE(has_text(screen, 2, 9, "ENTER ", 9, 7));
    EXPECT_TRUE(has_text(screen, 2, 15, "key to select feature.", 15, 7));
    EXPECT_TRUE(has_text(screen, 3, 9, "ESCAPE ", 9, 7));
    EXPECT_TRUE(has_text(screen, 3, 16, "key to return to the MAIN MENU.", 15, 7));
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 1);
}

}  // namespace
