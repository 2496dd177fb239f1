// The dialogue of the DYNAVOLT look-up by characteristics: the category
// list, the two parameter sets and their lists, ESC one level back, and the
// limit questions.
#include <gtest/gtest.h>

#include "typed_query.hpp"
#include "screen_check.hpp"

namespace dynavolt_query_test {
namespace {

using test_support::dump;
using test_support::has_text;
using test_support::row_is_blank;

// No key follows, so the run ends on the category list with the marker on the first item. An item
// stands in row 13 plus its category number: 1 in row 14, 7 in row 20, 8 in row 21.
TEST(CategoryList, LayoutAndColours) {
    DynavoltRun run;
    run.open_characteristics();
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
    EXPECT_TRUE(has_text(s, 7, 1, "Choose the technology which ", bright_white, white));
    EXPECT_TRUE(has_text(s, 7, 29, "BEST ", light_blue, white));
    EXPECT_TRUE(has_text(s, 7, 34, "fits your needs.", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 15, "key to select application.", bright_white, white));
    EXPECT_TRUE(has_text(s, 10, 16, "key to return to the previous menu.", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 18, "--->", light_blue, white));
    EXPECT_TRUE(has_text(s, 14, 25, "COMPLETE DYNAVOLT PRODUCT LINE", light_blue, white));
    EXPECT_TRUE(has_text(s, 20, 25, "Gatelinkers", yellow, white));
    EXPECT_TRUE(has_text(s, 21, 25, "QUAD ARRAYS", yellow, white));
}

// Category 3 gets the four device parameters, category 8 the five of the quad arrays, where ID and
// RDS (on) are split by channel.
TEST(ParameterLists, HeadingsAndItemsOfBothParameterSets) {
    struct Case {
        int category;
        const char* banner_start;
        const char* rest;
        std::vector<const char*> items;
    };
    const Case cases[] = {
        {3, "P-CHANNEL DYNAVOLT...", "importance.", {"BVDSS", "PD (max)", "ID (max)", "RDS (on)"}},
        {8,
         "QUAD ARRAYS...",
         "importance to your application.",
         {"BVDSS", "ID (max) [for N channel]", "RDS (on) [for N channel]", "ID (max) [for P channel]",
          "RDS (on) [for P channel]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        DynavoltRun run;
        run.open_characteristics();
        run.choose(c.category);
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 2, 3, c.banner_start, bright_white, blue));
        EXPECT_TRUE(has_text(s, 7, 1, "Choose the parameter of ", bright_white, white));
        EXPECT_TRUE(has_text(s, 7, 25, "HIGHEST ", light_blue, white));
        EXPECT_TRUE(has_text(s, 7, 33, c.rest, bright_white, white));
        // The rest of the heading starts in column 33, so the trimmed row is 32 plus its length.
        // Text left over behind it would fail here.
        EXPECT_EQ(s.row_trimmed(7).size(), 32U + std::string_view(c.rest).size());
        EXPECT_TRUE(has_text(s, 14, 25, "--->", light_blue, white));
        int row = 14;
        for (const char* item : c.items) {
            EXPECT_TRUE(has_text(s, row, 35, item, row == 14 ? light_blue : yellow, white));
            ++row;
        }
        // Row 18 after four items, row 19 after five: no further item may follow.
        EXPECT_TRUE(row_is_blank(s, row));
    }
}

// The parameter taken as first priority cannot be taken again: the marker starts on the lowest
// number still free, and SPACE passes over the taken one.
TEST(ParameterLists, SecondPriorityHeadingAndMarker) {
    struct Case {
        int category;
        int first;
        int spaces;
        // 13 plus the number of the parameter on which the marker should stop.
        int marked_row;
    };
    // In the last case parameter 5 is taken, so four SPACEs lead from 1 over 2, 3 and 4 back to 1,
    // which is row 14.
    const Case cases[] = {
        {2, 1, 0, 15},  // starts on parameter 2
        {2, 4, 3, 14},  // SPACE on 3 wraps to 1, passing over 4
        {8, 3, 2, 17},  // 1, 2, then 4 (passing over 3)
        {8, 5, 4, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category) + ", first " + std::to_string(c.first));
        DynavoltRun run;
        run.open_characteristics();
        run.choose(c.category);
        run.choose(c.first);
        // The two limit questions of the first priority come between the lists and must be
        // answered; empty lines are enough.
        run.answer({"", ""});
        for (int i = 0; i < c.spaces; ++i) run.services.press_space();
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 7, 25, "SECOND ", light_blue, white));
        // SECOND is one letter shorter than HIGHEST, so the rest begins in column 32 instead of
        // 33.
        EXPECT_TRUE(has_text(s, 7, 32, c.category == 8 ? "importance to your application." : "importance."));
        EXPECT_TRUE(has_text(s, c.marked_row, 25, "--->", light_blue, white));
    }
}

TEST(ParameterLists, EscapeGoesBackOneLevel) {
    DynavoltRun run;
    run.open_characteristics();
    run.choose(4);
    // The category list comes back with the marker on its first item, not on category 4 in row 17.
    run.services.press_escape();
    ASSERT_EQ(run.run(), std::nullopt);
    EXPECT_TRUE(has_text(run.screen(), 7, 1, "Choose the technology which "));
    EXPECT_TRUE(has_text(run.screen(), 14, 18, "--->"));

    DynavoltRun second;
    second.open_characteristics();
    second.choose(8);
    second.choose(2);
    second.answer({"", ""});
    // ESC here leads to the first list of the same category, and the earlier choice of 2 is
    // dropped. The 5 then picks a parameter; on the category list it would pick category 5, and no
    // limit question would appear.
    second.services.press_escape();
    second.choose(5);
    ASSERT_EQ(second.run(), std::nullopt);
    // Back on the highest-priority list of category 8; the new parameter is asked.
    const console::Screen& s = second.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 5, 1, "What is the UPPER limit for RDS (on) [for P channel] in Ohms? "));
}

// UPPER is answered and LOWER is not, so the run stops with both lines on screen.
TEST(LimitQuestions, UpperAndLowerPrompts) {
    DynavoltRun run;
    run.open_characteristics();
    run.choose(2);
    run.choose(2);
    run.services.type_line("90");
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(row_is_blank(s, row));
    EXPECT_TRUE(has_text(s, 5, 1, "What is the ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 13, "UPPER ", light_blue, white));
    EXPECT_TRUE(has_text(s, 5, 19, "limit for PD (max) in ", bright_white, white));
    EXPECT_TRUE(has_text(s, 5, 41, "Watts", yellow, white));
    EXPECT_TRUE(has_text(s, 5, 46, "? 90", bright_white, white));
    EXPECT_TRUE(has_text(s, 6, 13, "LOWER ", light_blue, white));
    EXPECT_TRUE(has_text(s, 6, 41, "Watts", yellow, white));
    EXPECT_EQ(s.cursor_row(), 6);
    // Both prompts have the same length, so the answers line up: Watts fills columns 41 to 45, the
    // question mark and a blank 46 and 47, and typing starts in 48, below the 9 of 90.
    EXPECT_EQ(s.cursor_column(), 48);
}

}  // namespace
}  // namespace dynavolt_query_test
