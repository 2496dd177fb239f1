// The DYNAVOLT guide's information pages: the instructions and the five
// pages of featured new products (their keys: page_keys_test.cpp).
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_session.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "guide_common/palette.hpp"
#include "memory_pc.hpp"
#include "page_check.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace {

using dynavolt_guide::ScreenId;
using info_pages_test::PageExpectation;
using test_support::has_text;
using test_support::ScriptExhausted;

// Fixes the guide type and the program name, so that check_each_page can build a fresh rig from
// the colour flag alone. Without a flag the rig is in colour.
struct Rig : info_pages_test::GuideRig<dynavolt_guide::DynavoltGuide> {
    explicit Rig(float colour_flag = -1) : GuideRig("dynavolt_guide", colour_flag) {}
};

using DynavoltPage = info_pages_test::GuidePage<dynavolt_guide::DynavoltGuide, ScreenId>;

// Shared by the first four featured pages. It is 25 characters long, so with no line end after it
// the cursor waits in column 26 of the prompt's row.
constexpr const char* continue_prompt = "Type any key to continue.";

// One entry for each page. The featured pages share one function, because a single call of
// new_products_pages runs through all five; keys_before picks the page by the number of keys that
// turn the earlier ones. When a page's layout changes, its rows pattern, prompt row and cursor
// have to change together: featured page 3 has its 'p' as the 22nd character, its prompt on row 22
// and its cursor there too.
const std::vector<DynavoltPage>& dynavolt_pages() {
    static const std::vector<DynavoltPage> pages{
        {dynavolt_guide::instructions_page,
         {.name = "instructions",
          .keys_before = 0,
          .rows = "ttt.t.ttttt.t.tttttttttp",
          .texts = {{7, 4, "[1]"}, {15, 4, "[2]"}},
          .prompt = {24, 1, "Type any key to return to DYNAVOLT menu."},
          .exact_rows = {{5, 1, "    LOOK UP BY PART NUMBER"},
                         {13, 1, "    LOOK UP BY CHARACTERISTICS"},
                         {22, 1, "Getting Printouts"},
                         {23, 1, "       Use the {SHIFT} + PrtSc keys to print any screen on paper"}},
          .line_starts = {{1, 1, ""},
                          {8, 8, ""},
                          {9, 8, ""},
                          {10, 8, ""},
                          {11, 8, ""},
                          {16, 8, ""},
                          {17, 8, ""},
                          {18, 8, ""},
                          {19, 8, ""},
                          {20, 8, ""},
                          {21, 8, ""}},
          .run_starts = {{7, 8, ""}, {15, 8, ""}},
          .cursor_row = 24,
          .cursor_column = 41}},
        {dynavolt_guide::new_products_pages,
         {.name = "featured page 1",
          .keys_before = 0,
          .rows = "BBBBB.t..tttt.ttt.ttt..p",
          .texts = {},
          .prompt = {24, 1, continue_prompt},
          .exact_rows = {{7, 1, "        DYNAVOLT-6 --- A GENERATION AHEAD IN DYNAVOLT"}},
          .line_starts = {},
          .run_starts = {},
          .cursor_row = 24,
          .cursor_column = 26}},
        {dynavolt_guide::new_products_pages,
         {.name = "featured page 2",
          .keys_before = 1,
          .rows = "...t.tt.ttttttt.tttt..p.",
          .texts = {},
          .prompt = {23, 1, continue_prompt},
          .exact_rows = {{4, 1, "       The Lowest On-Resistance Products In The Industry"},
                         {9, 1, "                 rds(on)   V(br)dss   Id"},
                         {10, 1, "   Part Number    (ohms)    (volts)  (amps)   Package"}},
          .line_starts = {},
          .run_starts = {},
          .cursor_row = 23,
          .cursor_column = 26}},
        {dynavolt_guide::new_products_pages,
         {.name = "featured page 3",
          .keys_before = 2,
          .rows = "t..tttt.ttt.tt.tttt..p..",
          .texts = {},
          .prompt = {22, 1, continue_prompt},
          .exact_rows = {{1, 1, "  HIGH VOLTAGE `DYNAVOLT-6' DEVICES IN ISOLATED TO-218 PACKAGE"},
                         {9, 1, "                 V(br)dss      Id     rds(on)     RthJC"},
                         {10, 1, "   Part Number    (volts)    (amps)    (ohms)     (\xF8" "C/W)"}},
          .line_starts = {},
          .run_starts = {},
          .cursor_row = 22,
          .cursor_column = 26}},
        {dynavolt_guide::new_products_pages,
         {.name = "featured page 4",
          .keys_before = 3,
          .rows = "..t..tt.tttttt.ttt..p...",
          .texts = {},
          .prompt = {21, 1, continue_prompt},
          .exact_rows = {{3, 1, "                    QPL Military DYNAVOLT"}},
          .line_starts = {},
          .run_starts = {},
          .cursor_row = 21,
          .cursor_column = 26}},
        {dynavolt_guide::new_products_pages,
         {.name = "featured page 5",
          .keys_before = 4,
          .rows = "..t.tt.ttttttt.ttttt..p.",
          .texts = {},
          .prompt = {23, 1, "Type any key to return to the DYNAVOLT menu."},
          .exact_rows = {{3, 1,
                          "SMALL SIGNAL DYNAVOLT WITH HIGH VOLTAGE, LOW-THRESHOLD, HIGH ENERGY CAPABILITY"},
                         {8, 1, "                   V(br)dss     rds(on)      Pd"},
                         {9, 1, "   Part Number      (volts)      (ohms)    (watts)     Package"}},
          .line_starts = {},
          .run_starts = {},
          .cursor_row = 23,
          .cursor_column = 45}},
    };
    return pages;
}

// The colour passed here applies to banner rows only, and featured page 1 is the one entry with
// 'B' in its pattern.
TEST(DynavoltPages, EachPageShowsItsTextsPromptAndCursor) {
    info_pages_test::check_each_page<Rig>(dynavolt_pages(), &guide_common::Palette::blue);
}

TEST(DynavoltPages, FirstFeaturedPageStandsUnderTheBlueGeneralBanner) {
    for (float flag : {-1.0F, 0.0F}) {
        SCOPED_TRACE(flag);
        Rig rig(flag);
        const auto& p = rig.guide.palette;
        // No key has been typed, so the call throws when page 1 asks for one. That is the expected
        // end, and the screen still holds the page for the checks below.
        EXPECT_THROW(dynavolt_guide::new_products_pages(rig.guide), ScriptExhausted);
        EXPECT_TRUE(has_text(rig.screen(), 1, 1, "\xC9", p.bright_white, p.blue));
        EXPECT_TRUE(has_text(rig.screen(), 2, 2, " ", p.bright_white, p.blue));
        EXPECT_NE(rig.screen().row_text(2).find("DYNAVOLT offers the broadest"), std::string::npos);
        EXPECT_TRUE(has_text(rig.screen(), 5, 80, "\xBC", p.bright_white, p.blue));
        // The checks above take their colours from the palette and would hold for whatever number
        // it gives to blue. This one pins the monochrome banner to 15 on 0.
        if (flag == 0) {
            EXPECT_TRUE(has_text(rig.screen(), 1, 1, "\xC9", 15, 0));
        }
    }
}

TEST(DynavoltPages, InstructionsIntroductionEndsWithAColonAndStatesTheLimits) {
    Rig rig;
    EXPECT_THROW(dynavolt_guide::instructions_page(rig.guide), ScriptExhausted);
    EXPECT_EQ(rig.screen().row_trimmed(3).back(), ':');
    std::string paragraph;
    // The text of these rows begins in column 8, so substr(7) drops the seven columns before it,
    // and with them the "[2]" on row 15. The space added after each row keeps words apart, so a
    // phrase broken over two rows, such as "15" and "part numbers", is still found.
    for (int row = 15; row <= 21; ++row) paragraph += rig.screen().row_trimmed(row).substr(7) + " ";
    EXPECT_NE(paragraph.find("15 part numbers"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("negative"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("P-channel"), std::string::npos) << paragraph;
}

// The product tables: a row of hyphens under the column headings, and every
// heading word and every product value standing within one of its spans.
TEST(DynavoltPages, ProductTablesLineUpUnderTheirHeadings) {
    struct Case {
        // First of two heading rows. The hyphens follow two rows below it: on page 2 the headings
        // are on rows 9 and 10, the hyphens on 11 and the products on 12 to 15.
        int page;
        int heading_row;
        std::vector<int> product_rows;
    };
    const Case cases[] = {{2, 9, {12, 13, 14, 15}}, {3, 9, {13, 14}}, {5, 8, {11, 12, 13, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        Rig rig;
        // Pages count from 1, so page 3 needs two keys; the call then throws while page 3 waits
        // for its own.
        for (int k = 1; k < c.page; ++k) rig.services.type("k");
        EXPECT_THROW(dynavolt_guide::new_products_pages(rig.guide), ScriptExhausted);
        const int hyphen_row = c.heading_row + 2;
        const auto spans = info_pages_test::runs(rig.screen(), hyphen_row);
        // Each table has five columns. This stops the test at once if the hyphens do not give five
        // runs, since every later check measures against these spans.
        ASSERT_EQ(spans.size(), 5U) << test_support::dump(rig.screen());
        for (const auto& span : spans) EXPECT_EQ(span.text.find_first_not_of('-'), std::string::npos);
        // Checks that each run of a row lies wholly within one hyphen span, and returns how many
        // different spans the row uses. Runs break at blanks, so "Part" and "Number" count as two
        // runs but use one span: the second heading row of page 2 has six runs and still gives 5.
        auto within_a_span = [&](int row) {
            const auto row_runs = info_pages_test::runs(rig.screen(), row);
            std::set<std::size_t> used;
            for (const auto& run : row_runs) {
                // The last column is inclusive, hence the - 1: "Part" from column 4 ends in column
                // 7. A run that starts under a span but sticks out on the right therefore fails.
                const int last = run.column + static_cast<int>(run.text.size()) - 1;
                bool inside = false;
                for (std::size_t s = 0; s < spans.size(); ++s) {
                    const int span_last = spans[s].column + static_cast<int>(spans[s].text.size()) - 1;
                    if (run.column >= spans[s].column && last <= span_last) {
                        inside = true;
                        used.insert(s);
                    }
                }
                EXPECT_TRUE(inside) << "row " << row << ": \"" << run.text << "\" at column " << run.column
                                    << " is not under a heading\n"
                                    << test_support::dump(rig.screen());
            }
            return used.size();
        };
        // The second heading row names every column; the rows fill them all.
        EXPECT_EQ(within_a_span(c.heading_row + 1), spans.size());
        // The result is dropped on purpose, because this row names only some of the columns: on
        // page 2 it has three headings for five spans. Only their position is checked.
        within_a_span(c.heading_row);
        // A product row must have a value in every column, so a missing value fails here even if
        // the others line up.
        for (int row : c.product_rows) EXPECT_EQ(within_a_span(row), spans.size()) << "row " << row;
    }
}

// Page 4: 17 QPL part numbers in four columns from 4, 20, 36 and 49; the
// first column of row 10 empty; rows 13 and 14 one number each.
TEST(DynavoltPages, QplListStandsInFourColumns) {
    Rig rig;
    // Three keys turn pages 1 to 3 and leave page 4 waiting.
    rig.services.type("kkk");
    EXPECT_THROW(dynavolt_guide::new_products_pages(rig.guide), ScriptExhausted);
    // One list for each row from 9 to 14, so row r is compared with columns[r - 9]. The lists hold
    // 4 + 3 + 4 + 4 + 1 + 1 = 17 columns, one for each part number.
    const std::vector<std::vector<int>> columns{{4, 20, 36, 49}, {20, 36, 49}, {4, 20, 36, 49},
                                                {4, 20, 36, 49}, {4},          {4}};
    std::set<std::string> numbers;
    for (int row = 9; row <= 14; ++row) {
        const auto row_runs = info_pages_test::runs(rig.screen(), row);
        std::vector<int> found;
        for (const auto& run : row_runs) {
            found.push_back(run.column);
            numbers.insert(run.text);
            // The cast is needed because isalnum is undefined for negative values other than EOF,
            // and a char above 127 can be negative.
            for (char ch : run.text) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << run.text;
        }
        EXPECT_EQ(found, columns[static_cast<std::size_t>(row - 9)]) << "row " << row << "\n"
                                                                     << test_support::dump(rig.screen());
    }
    // The column lists already fix the count of runs at 17. A set drops repeats, so a smaller size
    // here means that a number is listed twice.
    EXPECT_EQ(numbers.size(), 17U) << "the 17 numbers are not all different";
}

}  // namespace
