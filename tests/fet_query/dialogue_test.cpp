// The dialogue of the look-up by characteristics: the application list,
// the parameter lists with ESC one level back, the limit questions, the
// package question and the fixed VOLTAGE CONTROLLED RESISTOR table.
#include <gtest/gtest.h>

#include "typed_query.hpp"
#include "screen_check.hpp"

namespace fet_query_test {
namespace {

using test_support::dump;
using test_support::has_text;
using test_support::row_is_blank;

// Walks through the look-up by characteristics and checks the screen at which each walk stops. A
// test opens the dialogue, queues choices and answers in the order the guide asks for them, and
// calls run(); when the keys are used up, the current screen remains to be read. The normal path
// is application, first parameter, its limits, second parameter, its limits, package. VOLTAGE
// CONTROLLED RESISTOR leaves that path at once for a fixed table. Since the keys are only a queue,
// one answer too many or too few shifts everything after it.
TEST(ApplicationList, LayoutAndColours) {
    FetRun run;
    run.open_characteristics();
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 27, "KORVANTEL:  The Source for FETs", bright_white, red));
    EXPECT_TRUE(has_text(s, 7, 1, "Choose the application which ", bright_white, white));
    EXPECT_TRUE(has_text(s, 7, 30, "BEST ", light_blue, white));
    EXPECT_TRUE(has_text(s, 7, 35, "fits your needs.", bright_white, white));
    EXPECT_TRUE(has_text(s, 8, 9, "SPACE ", light_blue, white));
    EXPECT_TRUE(has_text(s, 9, 15, "key to select application.", bright_white, white));
    EXPECT_TRUE(has_text(s, 10, 16, "key to return to the previous menu.", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 25, "--->", light_blue, white));
    // Application n stands on row 13 + n, so DUAL AMPLIFIER, number 5, is on row 18. The current
    // item is light blue, the others yellow.
    EXPECT_TRUE(has_text(s, 14, 35, "AMPLIFIER", light_blue, white));
    EXPECT_TRUE(has_text(s, 18, 35, "DUAL AMPLIFIER", yellow, white));
    EXPECT_TRUE(has_text(s, 20, 35, "VOLTAGE CONTROLLED RESISTOR", yellow, white));
    EXPECT_TRUE(row_is_blank(s, 21));
}

// The banner already belongs to the chosen application here, while the application list has the
// general one.
TEST(ParameterLists, HighestPriorityListOnTheApplicationBanner) {
    FetRun run;
    run.open_characteristics();
    run.choose(5);  // DUAL AMPLIFIER
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 60, "DUAL AMPLIFIERS", bright_white, red));
    EXPECT_TRUE(has_text(s, 7, 1, "Choose the parameter of ", bright_white, white));
    EXPECT_TRUE(has_text(s, 7, 25, "HIGHEST ", light_blue, white));
    EXPECT_TRUE(has_text(s, 7, 33, "importance to your application.", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 15, "key to select application.", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 25, "--->", light_blue, white));
    EXPECT_TRUE(has_text(s, 14, 35, "IGSS (max) [- for N channel]", light_blue, white));
    EXPECT_TRUE(has_text(s, 18, 35, "Offset", yellow, white));
    // The package type is never listed.
    EXPECT_TRUE(row_is_blank(s, 19));
}

// Going back does not keep the earlier choice: the marker returns to item 1 on both lists,
// although ANALOG SWITCH and then parameter 3 had been chosen.
TEST(ParameterLists, EscapeGoesBackOneLevel) {
    FetRun run;
    run.open_characteristics();
    run.choose(2);  // ANALOG SWITCH
    run.services.press_escape();
    ASSERT_EQ(run.run(), std::nullopt);
    {
        // Back on the application list, with the general banner and AMPLIFIER current.
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 2, 27, "KORVANTEL:  The Source for FETs"));
        EXPECT_TRUE(has_text(s, 14, 25, "--->", light_blue, white));
        // Row 15 is ANALOG SWITCH, the item chosen before; its marker must be gone.
        EXPECT_TRUE(has_text(s, 15, 25, "    "));
    }

    FetRun second;
    second.open_characteristics();
    second.choose(2);
    second.choose(3);
    // Two empty answers pass the limit questions, so the ESC that follows is read by the
    // second-priority list and not by a question.
    second.answer({"", ""});
    second.services.press_escape();
    ASSERT_EQ(second.run(), std::nullopt);
    // Back on the highest-priority list of the same application, item 1 current.
    const console::Screen& s = second.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 61, "ANALOG SWITCHES"));
    EXPECT_TRUE(has_text(s, 7, 25, "HIGHEST "));
    EXPECT_TRUE(has_text(s, 14, 25, "--->"));
    EXPECT_TRUE(has_text(s, 14, 35, "RDS (on)", light_blue, white));
}

// Where the marker of the second-priority list stands after the keys typed on it.
TEST(ParameterLists, SecondPriorityMarkerNeverRestsOnTheFirst) {
    struct Case {
        int application;
        int first;
        int spaces;
        int marked_row;
    };
    const Case cases[] = {
        {1, 1, 0, 15},  // starts on parameter 2
        {1, 2, 0, 14},  // starts on parameter 1
        {1, 4, 3, 14},  // SPACE on 3 (the highest other than 4) wraps to 1
        {1, 2, 1, 16},  // SPACE on 1 passes over 2
        {3, 1, 3, 15},  // two parameters: the one possible choice stays
        {5, 5, 4, 14},  // 1, 2, 3, 4, then back to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("application " + std::to_string(c.application) + ", first " + std::to_string(c.first) +
                     ", spaces " + std::to_string(c.spaces));
        FetRun run;
        run.open_characteristics();
        run.choose(c.application);
        run.choose(c.first);
        // Parameter 1 of AMPLIFIER and DUAL AMPLIFIER has a single MAXIMUM question; the other
        // cases ask for UPPER and LOWER. The number of answers must match, or a surplus ENTER
        // would already choose on the second list.
        const bool maximum_only = (c.application == 1 || c.application == 5) && c.first == 1;
        run.answer(maximum_only ? std::vector<std::string_view>{""} : std::vector<std::string_view>{"", ""});
        for (int i = 0; i < c.spaces; ++i) run.services.press_space();
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 7, 25, "SECOND ", light_blue, white));
        EXPECT_TRUE(has_text(s, c.marked_row, 25, "--->", light_blue, white));
        // Finding the marker on the right row is not enough: one left behind on another row would
        // only show up in this count.
        int markers = 0;
        for (int row = 14; row <= 19; ++row)
            markers += test_support::text_at(s, row, 25, 4) == "--->" ? 1 : 0;
        EXPECT_EQ(markers, 1);
        // The first priority stays listed.
        EXPECT_EQ(s.cell(13 + c.first, 35).fg, yellow);
    }
}

// The question replaces the banner and starts on row 5.
TEST(LimitQuestions, MaximumOnlyQuestion) {
    FetRun run;
    run.open_characteristics();
    run.choose(1);
    run.choose(1);
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(row_is_blank(s, row));
    EXPECT_TRUE(has_text(s, 5, 1, "What is the ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 13, "MAXIMUM ", light_blue, white));
    EXPECT_TRUE(has_text(s, 5, 21, "value for Ig (max) [- for N channel] in ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 61, "nanoamps", yellow, white));
    EXPECT_TRUE(has_text(s, 5, 69, "? ", bright_white, white));
    EXPECT_EQ(s.cursor_row(), 5);
    // The unit fills columns 61 to 68 and "? " columns 69 and 70, so the answer is typed from
    // column 71.
    EXPECT_EQ(s.cursor_column(), 71);
}

// The upper limit is asked first. Its answer stays visible on row 5, and the ENTER behind it puts
// the lower question on row 6.
TEST(LimitQuestions, UpperAndLowerQuestionsOnConsecutiveRows) {
    FetRun run;
    run.open_characteristics();
    run.choose(1);
    run.choose(4);
    run.services.type_line("25");
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 5, 1, "What is the ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 13, "UPPER ", light_blue, white));
    EXPECT_TRUE(has_text(s, 5, 19, "limit for IDSS [+ for N channel] in ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 55, "milliamps", yellow, white));
    EXPECT_TRUE(has_text(s, 5, 64, "? 25", bright_white, white));
    EXPECT_TRUE(has_text(s, 6, 13, "LOWER ", light_blue, white));
    EXPECT_TRUE(has_text(s, 6, 19, "limit for IDSS [+ for N channel] in milliamps? "));
}

// The limits given for RDS (on) do not stand in for those of the new choice: Switching Time gets
// its own questions, again from row 5.
TEST(LimitQuestions, NewHighestParameterAfterEscapeIsAskedAgain) {
    FetRun run;
    run.open_characteristics();
    run.choose(2);
    run.choose(1);  // RDS (on)
    run.answer({"", ""});
    run.services.press_escape();
    run.choose(3);  // Switching Time
    ASSERT_EQ(run.run(), std::nullopt);
    EXPECT_TRUE(has_text(run.screen(), 5, 19, "limit for Switching Time in "));
    EXPECT_TRUE(has_text(run.screen(), 5, 47, "nanoseconds", yellow, white));
}

// The text is not taken as 0 or as an empty answer. The repeated request is a bare "? " on its own
// row, without the wording of the question.
TEST(LimitQuestions, ANonNumberIsRefusedAndAskedAgain) {
    FetRun run;
    run.open_characteristics();
    run.choose(4);
    run.choose(1);
    run.services.type_line("abc");
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 6, 1, "?Redo from start"));
    EXPECT_TRUE(has_text(s, 7, 1, "? "));
}

// The package list and its prompt follow the last answer; the text needs
// more rows than are left, so the screen scrolls while it is written.
TEST(PackageQuestion, ListPromptAndScrolling) {
    FetRun run;
    run.open_characteristics();
    run.choose(2);
    run.choose(1);
    run.answer({"", ""});
    // The first argument repeats the first choice, the second is the new parameter: RDS (on) is 1,
    // and 2 becomes the second priority.
    run.choose_second(1, 2);
    run.answer({"", ""});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    // From row 7: 2 empty rows, the heading, 1 empty row, 15 list rows, 1 empty
    // row and the request on two rows end on row 28: four rows scrolled off.
    EXPECT_TRUE(has_text(s, 1, 13, "UPPER "));
    // The questions stood on rows 5 and 6 before four rows scrolled off.
    EXPECT_TRUE(has_text(s, 2, 13, "LOWER "));
    EXPECT_TRUE(row_is_blank(s, 3));
    EXPECT_TRUE(row_is_blank(s, 4));
    EXPECT_TRUE(has_text(s, 5, 1, "AVAILABLE PACKAGE TYPES:", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 6));
    // After scrolling, package code n stands on row 6 + n, from row 7 for TO-18 to row 21 for code
    // 15.
    EXPECT_TRUE(has_text(s, 7, 1, "        TO-18", yellow, white));
    // The codes end in column 20 whatever the length of the name: seven characters from column 14
    // here, eight from column 13 behind the shorter SOIC-8 text.
    EXPECT_TRUE(has_text(s, 7, 14, "      1", light_blue, white));
    EXPECT_TRUE(has_text(s, 16, 1, "       SOT-143", yellow, white));
    EXPECT_TRUE(has_text(s, 16, 15, "    10", light_blue, white));
    EXPECT_TRUE(has_text(s, 17, 1, "      SOIC-8", yellow, white));
    EXPECT_TRUE(has_text(s, 17, 13, "      11", light_blue, white));
    EXPECT_TRUE(has_text(s, 20, 1, "   14P SURFACE    14"));
    EXPECT_TRUE(has_text(s, 21, 1, " 16P FLAT PACK", yellow, white));
    EXPECT_TRUE(row_is_blank(s, 22));
    EXPECT_TRUE(has_text(s, 23, 1, "At prompt, please enter package code  ", yellow, white));
    EXPECT_TRUE(has_text(s, 23, 39, "(number)", light_blue, white));
    EXPECT_EQ(s.row_trimmed(23).size(), 46U);
    EXPECT_TRUE(has_text(s, 24, 1, "or press ENTER if you do not wish to specify package.  ", yellow, white));
    // The cursor waits right behind the 55 characters of the request. A line end after the text
    // would have scrolled the screen once more.
    EXPECT_EQ(s.cursor_row(), 24);
    EXPECT_EQ(s.cursor_column(), 56);
}

// Choosing application 7 goes straight to the table, with no parameter lists, limits or package
// question. Its five parts fill rows 11 to 15, and the blank row 16 shows that none follows.
TEST(FixedTable, VoltageControlledResistor) {
    FetRun run;
    run.open_characteristics();
    run.choose(7);
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 5, "KORVANTEL:  The Source for FETs", bright_white, red));
    EXPECT_TRUE(has_text(s, 2, 50, "VOLTAGE CONTROLLED RESISTOR", bright_white, red));
    EXPECT_TRUE(row_is_blank(s, 7));
    EXPECT_TRUE(row_is_blank(s, 8));
    EXPECT_TRUE(has_text(s, 9, 1, "PART        PACKAGE     RDS       IGSS", black, white));
    EXPECT_TRUE(has_text(s, 10, 14, "TYPE       (on)      (max)", black, white));
    EXPECT_TRUE(has_text(s, 10, 62, "PAGE NUMBER", black, white));
    EXPECT_TRUE(has_text(s, 11, 1, "QRT1N        TO-18        60       -5       7.5      -15      3 - 132",
                         bright_white, white));
    EXPECT_TRUE(has_text(s, 15, 1, "QRT15N       TO-71       200       -.2        8      -25      3 - 134"));
    EXPECT_TRUE(row_is_blank(s, 16));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to FET menu.", yellow, white));
    // No data file is read for it.
    EXPECT_EQ(run.services.opened_files, std::vector<std::string>{"config.zvk"});

    // A second run is needed because the first stopped at the table; here the extra SPACE serves
    // as the key that leads back to the menu.
    FetRun back;
    back.open_characteristics();
    back.choose(7);
    back.services.press_space();
    ASSERT_EQ(back.run(), std::nullopt);
    EXPECT_TRUE(has_text(back.screen(), 12, 32, "F E T   M E N U"));
}

}  // namespace
}  // namespace fet_query_test
