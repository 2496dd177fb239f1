// The text writer's rules, read back cell by cell from the screen model.
#include <gtest/gtest.h>

#include <string>

#include "console/screen.hpp"
#include "screen_check.hpp"

using console::Screen;
using test_support::dump;
using test_support::has_text;
using test_support::row_is_blank;

namespace {

// Both count from 1, as in locate() and cell(), so {1, 1} is the top left corner.
struct Position {
    int row;
    int column;
};

::testing::AssertionResult cursor_at(const Screen& screen, int row, int column) {
    // Returns an AssertionResult instead of a bool so that a failed EXPECT_TRUE prints both
    // positions and the screen.
    if (screen.cursor_row() == row && screen.cursor_column() == column) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "cursor at " << screen.cursor_row() << "," << screen.cursor_column() << ", expected " << row
           << "," << column << "\n"
           << dump(screen);
}

// Fills rows 1-24 with their row number in columns 1-2, so scrolling shows.
void number_rows(Screen& screen) {
    for (int row = 1; row <= console::text_rows; ++row) {
        screen.locate(row, 1);
        // Padded to two digits so that every row can be checked with a text of the same width. Two
        // characters stay far from column 80, so writing row 24 does not scroll the numbers away.
        screen.print((row < 10 ? "0" : "") + std::to_string(row));
    }
}

}  // namespace

TEST(ScreenWriter, EightiethCharacterMovesToNextRowAtOnce) {
    Screen screen;
    // 79 characters leave column 80 free. The move to the next row must come with the 80th
    // character itself, not with the one after it.
    screen.print(std::string(79, 'a'));
    EXPECT_TRUE(cursor_at(screen, 1, 80));
    screen.put_char('b');
    EXPECT_TRUE(cursor_at(screen, 2, 1));
    EXPECT_EQ(screen.cell(1, 80).ch, 'b');
}

TEST(ScreenWriter, BannerBoxOfEightyCharacterRowsLeavesRowSixEmpty) {
    // The banner box: one 80-character piece for row 1, three pieces on rows
    // 2 to 4, one 80-character piece and a line end for row 5.
    Screen screen;
    screen.set_colour(15, 7);
    screen.clear();
    const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
    const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
    screen.print(top);
    // No line ends are needed here: 1 + 78 + 1 characters fill the row, and the last piece moves
    // the cursor down by itself.
    for (int row = 2; row <= 4; ++row) {
        screen.print("\xBA");
        screen.print(std::string(78, static_cast<char>('0' + row)));
        screen.print("\xBA");
    }
    // The 80 characters already move the cursor to row 6, and the line end then takes it to row 7.
    // That is why row 6 stays empty.
    screen.print_line(bottom);
    EXPECT_TRUE(cursor_at(screen, 7, 1));
    EXPECT_TRUE(has_text(screen, 1, 1, top, 15, 7));
    EXPECT_TRUE(has_text(screen, 3, 1, "\xBA" + std::string(78, '3') + "\xBA"));
    EXPECT_TRUE(has_text(screen, 5, 1, bottom));
    EXPECT_TRUE(row_is_blank(screen, 6));
}

TEST(ScreenWriter, ItemThatDoesNotFitStartsTheNextRow) {
    // The cross-reference miss message: the pieces are items; whatever does
    // not fit in the rest of row 12 begins row 13.
    struct Case {
        int part_number_length;
        Position please;  // "Please check the spelling "
        Position again;   // "and try again."
    };
    // The pieces before "Please" take 10, n, 8 and 25 columns, and "Please check the spelling "
    // takes 26. With n = 11 it starts in column 55 and ends exactly in 80; with n = 12 it would
    // end in 81 and moves to row 13. With n = 37 the cross-reference piece ends in column 80; with
    // n = 38 that piece itself moves down, and "Please" follows it in column 26.
    const Case cases[] = {
        {1, {12, 45}, {13, 1}},  {5, {12, 49}, {13, 1}},  {11, {12, 55}, {13, 1}},
        {12, {13, 1}, {13, 27}}, {37, {13, 1}, {13, 27}}, {38, {13, 26}, {13, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("part number of " + std::to_string(c.part_number_length) + " characters");
        Screen screen;
        screen.locate(12, 1);
        // Printed one by one because the fit is decided for each item; a single joined string
        // would break in other places.
        for (std::string item : {std::string("This part "), std::string(c.part_number_length, 'P'),
                                 std::string(" is not "), std::string("in the cross reference.  ")}) {
            screen.print(item);
        }
        screen.print("Please check the spelling ");
        screen.print("and try again.");
        screen.new_line();
        EXPECT_TRUE(has_text(screen, c.please.row, c.please.column, "Please check the spelling "));
        EXPECT_TRUE(has_text(screen, c.again.row, c.again.column, "and try again."));
        EXPECT_TRUE(cursor_at(screen, c.again.row + 1, 1));
    }
}

TEST(ScreenWriter, ItemThatFitsExactlyStaysOnTheRow) {
    Screen screen;
    // Ten characters from column 71 end exactly in column 80, the longest item that still fits.
    screen.locate(3, 71);
    screen.print("0123456789");
    EXPECT_TRUE(has_text(screen, 3, 71, "0123456789"));
    EXPECT_TRUE(cursor_at(screen, 4, 1));
    // One more character does not fit behind column 71.
    screen.locate(5, 71);
    screen.print("0123456789A");
    // The item moves as a whole, with nothing of it written to the row it left.
    EXPECT_TRUE(row_is_blank(screen, 5));
    EXPECT_TRUE(has_text(screen, 6, 1, "0123456789A"));
}

TEST(ScreenWriter, ItemLongerThanARowContinuesOnTheNext) {
    // The 80th character is the last letter of "maximum". The cut is made by column and not by
    // word, so the four blanks behind it open the next row.
    const std::string text =
        " 1) If you only want to specify a minimum (ie. BVDSS(min)=400v), set the maximum    "
        "to a very high value, such as 99999.";
    Screen screen;
    screen.locate(3, 1);
    screen.print_line(text);
    EXPECT_TRUE(has_text(screen, 3, 1, text.substr(0, 80)));
    EXPECT_TRUE(has_text(screen, 4, 1, "    to a very high value, such as 99999."));
    EXPECT_TRUE(cursor_at(screen, 5, 1));

    // From the middle of a row, a long item first ends the row.
    Screen middle;
    middle.locate(2, 10);
    // 100 characters fit no row, yet the writer still starts them on a fresh one: row 2 is given
    // up, then 80 go to row 3 and 20 to row 4.
    middle.print(std::string(100, 'x'));
    EXPECT_TRUE(row_is_blank(middle, 2));
    EXPECT_TRUE(has_text(middle, 3, 1, std::string(80, 'x')));
    EXPECT_TRUE(has_text(middle, 4, 1, std::string(20, 'x')));
    EXPECT_EQ(middle.cell(4, 21).ch, ' ');
    EXPECT_TRUE(cursor_at(middle, 4, 21));
}

TEST(ScreenWriter, EmptyItemWritesNothing) {
    Screen screen;
    // In the last column even one character would move the cursor on, so a move caused by an empty
    // item would show here.
    screen.locate(4, 80);
    screen.print("");
    EXPECT_TRUE(cursor_at(screen, 4, 80));
}

TEST(ScreenWriter, LineEndOnRow24ScrollsRowsOneTo24) {
    Screen screen;
    number_rows(screen);
    // Must come before the cell is set, because switching the key line off blanks row 25 and would
    // erase the K.
    screen.set_key_line(false);
    screen.set_cell(25, 1, console::Cell{'K', 7, 0, false});
    // Set after the rows are numbered, so the colours of the new bottom row can be told from those
    // of the rows that moved up.
    screen.set_colour(14, 1);
    screen.locate(24, 5);
    screen.new_line();
    EXPECT_TRUE(cursor_at(screen, 24, 1));
    EXPECT_TRUE(has_text(screen, 1, 1, "02"));
    EXPECT_TRUE(has_text(screen, 23, 1, "24"));
    // The new row 24 is blank in the current colours; row 25 is untouched.
    EXPECT_TRUE(has_text(screen, 24, 1, std::string(80, ' '), 14, 1));
    EXPECT_EQ(screen.cell(25, 1).ch, 'K');
}

TEST(ScreenWriter, EightiethColumnOfRow24Scrolls) {
    Screen screen;
    number_rows(screen);
    screen.locate(24, 75);
    screen.print("abcdef");  // fits: columns 75 to 80
    EXPECT_TRUE(cursor_at(screen, 24, 1));
    // Writing the "f" in column 80 scrolls at once, so the text written on row 24 is found on row
    // 23.
    EXPECT_TRUE(has_text(screen, 23, 75, "abcdef"));
    EXPECT_TRUE(has_text(screen, 23, 1, "24"));
    EXPECT_TRUE(row_is_blank(screen, 24));
    EXPECT_TRUE(row_is_blank(screen, 25));
}

TEST(ScreenWriter, ItemsNeverWriteRow25) {
    Screen screen;
    screen.locate(24, 1);
    // Two items of 37 fit on a row and a third would need column 111, so every other item forces a
    // new row. Forty items therefore scroll the screen many times from row 24, each time a chance
    // to slip into row 25.
    for (int i = 0; i < 40; ++i) screen.print(std::string(37, static_cast<char>('a' + i % 26)));
    screen.print_line("end");
    EXPECT_TRUE(row_is_blank(screen, 25));
    EXPECT_TRUE(cursor_at(screen, 24, 1));
}

TEST(ScreenWriter, TabMovesToColumnWritingBlanks) {
    struct Case {
        Position from;
        int column;
        Position to;
    };
    // Column 90 counts as 90 - 80 = 10, which lies ahead of column 5, so the cursor stays on row
    // 1.
    const Case cases[] = {
        {{1, 1}, 11, {1, 11}},   // forward
        {{1, 11}, 11, {1, 11}},  // already there: nothing
        {{1, 12}, 11, {2, 11}},  // beyond: next row first
        {{1, 5}, 0, {2, 1}},     // columns below 1 count as 1
        {{1, 5}, 90, {1, 10}},   // beyond 80: round the row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab(" + std::to_string(c.column) + ") from column " + std::to_string(c.from.column));
        Screen screen;
        for (int row = 1; row <= 2; ++row) {
            screen.locate(row, 1);
            // Dots make the written blanks visible. With 79 of them column 80 stays blank, which
            // is why the check for a dot below leaves that column out.
            screen.print(std::string(79, '.'));
        }
        screen.locate(c.from.row, c.from.column);
        screen.tab(c.column);
        EXPECT_TRUE(cursor_at(screen, c.to.row, c.to.column));
        // Blanks were written from where the writing began up to the column.
        const int begin = c.to.row == c.from.row ? c.from.column : 1;
        for (int column = begin; column < c.to.column; ++column) {
            EXPECT_EQ(screen.cell(c.to.row, column).ch, ' ');
        }
        if (c.to.column < 80) {
            // The dot at the target must survive, since the tab stops in front of it and writes
            // nothing there.
            EXPECT_EQ(screen.cell(c.to.row, c.to.column).ch, '.');
        }
    }
}

TEST(ScreenWriter, NextZoneWritesAtLeastOneBlank) {
    struct Case {
        int from;
        Position to;
    };
    // Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71. From column 14 a single
    // blank reaches 15, but a cursor already at 15 goes on to 29. From 71 onwards no further zone
    // fits, so the next row begins.
    const Case cases[] = {
        {1, {1, 15}},  {2, {1, 15}},  {14, {1, 15}}, {15, {1, 29}}, {16, {1, 29}},
        {56, {1, 57}}, {57, {1, 71}}, {70, {1, 71}}, {71, {2, 1}},  {80, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from column " + std::to_string(c.from));
        Screen screen;
        screen.locate(1, 1);
        screen.print(std::string(79, '.'));
        screen.locate(1, c.from);
        screen.next_zone();
        EXPECT_TRUE(cursor_at(screen, c.to.row, c.to.column));
        EXPECT_EQ(screen.cell(1, c.from).ch, ' ');
    }
}

TEST(ScreenWriter, NumbersAndMasksAreItems) {
    Screen screen;
    screen.locate(1, 76);
    // The trailing blank counts as part of the item: the digits alone would fit in 76 to 80, but
    // the sixth column would be 81.
    screen.print_number(-12.5F);  // "-12.5 " needs 6 columns
    EXPECT_TRUE(has_text(screen, 2, 1, "-12.5 "));
    screen.locate(3, 76);
    screen.print_number(125.0F);  // " 125 " fits in 76-80
    EXPECT_TRUE(has_text(screen, 3, 76, " 125 "));
    screen.locate(5, 77);
    screen.print_masked("+####", 250.0F);  // " +250" does not fit in 77-80
    EXPECT_TRUE(has_text(screen, 6, 1, " +250"));
}

TEST(Screen, ColoursAndBlinkOfWrittenCells) {
    Screen screen;
    screen.set_colour(14, 1);
    screen.print("a");
    screen.set_colour(16 + 4, 7);  // red, blinking
    screen.print("b");
    screen.set_colour(15, 9);  // background taken modulo 8
    screen.print("c");
    EXPECT_EQ(screen.cell(1, 1), (console::Cell{'a', 14, 1, false}));
    EXPECT_EQ(screen.cell(1, 2), (console::Cell{'b', 4, 7, true}));
    EXPECT_EQ(screen.cell(1, 3), (console::Cell{'c', 15, 1, false}));
    // has_text() takes the colour as it was given to set_colour(): 20 is 16 + 4, which the cell
    // holds as colour 4 with the blink flag set.
    EXPECT_TRUE(has_text(screen, 1, 2, "b", 20, 7));
}

TEST(Screen, ClearBlanksTextRowsInCurrentColoursAndHomesCursor) {
    Screen screen;
    // Done before the k is written, as it blanks row 25. The k then shows that clear() leaves that
    // row alone.
    screen.set_key_line(false);
    screen.set_cell(25, 3, console::Cell{'k', 7, 0, false});
    screen.locate(10, 10);
    screen.print("text");
    // The third value is the border colour, checked at the end.
    screen.set_colour(0, 7, 7);
    screen.clear();
    EXPECT_TRUE(cursor_at(screen, 1, 1));
    for (int row = 1; row <= console::text_rows; ++row) {
        // ASSERT stops at the first wrong row instead of reporting up to 24 of them.
        ASSERT_TRUE(has_text(screen, row, 1, std::string(80, ' '), 0, 7)) << "row " << row;
    }
    EXPECT_EQ(screen.cell(25, 3).ch, 'k');
    EXPECT_EQ(screen.border(), 7);
}

TEST(Screen, LocateKeepsTheCursorOnTheScreen) {
    Screen screen;
    screen.locate(12, 62);
    EXPECT_TRUE(cursor_at(screen, 12, 62));
    screen.locate(0, 0);
    EXPECT_TRUE(cursor_at(screen, 1, 1));
    // locate() pulls positions back to the nearest edge, and row 25 can be reached this way
    // although printed text never moves into it. cell() does not adjust its arguments but throws.
    screen.locate(30, 99);
    EXPECT_TRUE(cursor_at(screen, 25, 80));
    EXPECT_THROW((void)screen.cell(26, 1), std::out_of_range);
    EXPECT_THROW((void)screen.cell(1, 81), std::out_of_range);
}

TEST(Screen, KeyLineOffBlanksRow25) {
    Screen screen;
    EXPECT_TRUE(screen.key_line());
    // Gives the switch something to erase; otherwise the blank row would prove little.
    screen.set_cell(25, 1, console::Cell{'1', 7, 0, false});
    screen.set_key_line(false);
    EXPECT_FALSE(screen.key_line());
    EXPECT_TRUE(row_is_blank(screen, 25));
}

TEST(Screen, EveryVisibleChangeBumpsTheVersion) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Step {
        const char* name;
        void (*apply)(Screen&);
    };
    // Each step must really change a new screen: the block shape and the hidden cursor differ from
    // what it starts with, and locate(5, 5) leaves the home position.
    const Step steps[] = {
        {"put_char", [](Screen& s) { s.put_char('x'); }},
        {"print", [](Screen& s) { s.print("abc"); }},
        {"new_line", [](Screen& s) { s.new_line(); }},
        {"locate", [](Screen& s) { s.locate(5, 5); }},
        {"hide cursor", [](Screen& s) { s.show_cursor(false); }},
        {"cursor shape", [](Screen& s) { s.set_cursor_shape(console::CursorShape::block); }},
        {"border", [](Screen& s) { s.set_border(3); }},
        {"key line", [](Screen& s) { s.set_key_line(false); }},
        {"clear", [](Screen& s) { s.clear(); }},
        {"scroll", [](Screen& s) { s.scroll_up(); }},
        {"set_cell",
         [](Screen& s) {
             s.set_cell(2, 2, console::Cell{'q', 1, 2, true});
         }},
        {"tab", [](Screen& s) { s.tab(20); }},
        {"next zone", [](Screen& s) { s.next_zone(); }},
    };
    for (const Step& step : steps) {
        // A new screen for each step, so that no step can pass on a change made by an earlier one.
        Screen screen;
        const auto before = screen.version();
        step.apply(screen);
        // Asks for a different number and not for one more, so a step such as print may raise the
        // version several times.
        EXPECT_NE(screen.version(), before) << step.name;
    }
}
