// The DYNAVOLT search and its result tables: the zero-answer rules observed
// through the devices found, the limit of 15 in the table, the device and quad tables,
// the no-match screen, the return to the category list and the abandon key.
#include <gtest/gtest.h>

#include "dynavolt_guide/characteristic_tables.hpp"
#include "typed_query.hpp"
#include "screen_check.hpp"

namespace dynavolt_query_test {
namespace {

using test_support::dump;
using test_support::has_text;
using test_support::row_is_blank;

// Device records: part, package, BVDSS, PD, ID, RDS (on), section, page, amount.
constexpr std::string_view devices =
    "5\r\n"
    "DN500,2,500,100000,1,1,1,1,0\r\n"
    "DN60,2,60,50,1,1,1,1,0\r\n"
    "DZ0,2,0,10,1,1,1,1,0\r\n"
    "DP60,2,-60,5,1,1,1,1,0\r\n"
    "DP200,2,-200,1,1,1,1,1,0\r\n";
// Quad records: part, package, BVDSS, ID and RDS (on) of N, of P, section, page, amount.
constexpr std::string_view quads =
    "3\r\n"
    "QA,20,-90,0,0,-2,3,1,1,0\r\n"
    "QB,20,60,1.5,1.2,0,0,1,1,0\r\n"
    "QC,20,100000,2,.5,-.5,6,1,1,0\r\n";

// Categories 1 to 7 get the same five devices, so differences between their results come from the
// limits that replace empty answers, not from the data.
void write_all_files(DynavoltRun& run) {
    for (int category = 1; category <= 7; ++category)
        run.dir.write("DATA" + std::to_string(category), devices);
    run.dir.write("DATA8", quads);
}

// The replacement limits are not visible on screen, so the test infers them from the parts listed.
// Some fixture values lie just beyond them: the PD of DN500 and the BVDSS of QC are 100000, above
// 99999, so each drops out when that parameter is asked with empty answers.
TEST(ZeroAnswers, ReplacementsByCategoryAndParameter) {
    struct Case {
        int category;
        int parameter;
        std::string_view upper;
        std::string_view lower;
        // In table order, the highest value of the first parameter on top: BVDSS 500, 60, 0, and
        // likewise -60 before -200.
        std::vector<std::string> found;
    };
    // Two cases traced. With UPPER 5 and LOWER 20 the limits change places, and PD 10 and 5 lie in
    // [5, 20], ends included, while 100000, 50 and 1 do not. For category 8, parameter 4, the
    // P-channel currents are -2, 0 and -.5: the 0 drops out and -.5 is listed before -2.
    const Case cases[] = {
        {2, 1, "", "", {"DN500", "DN60", "DZ0"}},  // [0, 99999]
        {1, 1, "", "", {"DN500", "DN60", "DZ0"}},  // negative BVDSS only with negative limits
        {1, 1, "-1", "-300", {"DP60", "DP200"}},
        {4, 1, "", "", {"DN500", "DN60", "DZ0"}},
        {3, 1, "", "", {"DZ0", "DP60", "DP200"}},  // [-99999, 0]
        {5, 1, "", "", {"DZ0", "DP60", "DP200"}},
        {3, 1, "-60", "-200", {"DP60", "DP200"}},
        {3, 2, "", "", {"DN60", "DZ0", "DP60", "DP200"}},  // PD: [0, 99999] in every category
        {2, 2, "5", "20", {"DZ0", "DP60"}},                // exchanged: [5, 20]
        {8, 1, "", "", {"QB", "QA"}},                      // [-99999, 99999]
        {8, 2, "", "", {"QC", "QB", "QA"}},                // [0, 99999], 0 found
        {8, 3, "", "", {"QB", "QC", "QA"}},
        {8, 4, "", "", {"QC", "QA"}},  // [-99999, -0.00001], 0 not found
        {8, 5, "", "", {"QC", "QA"}},  // [0.00001, 99999], 0 not found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category) + ", parameter " + std::to_string(c.parameter) +
                     ", UPPER '" + std::string(c.upper) + "' LOWER '" + std::string(c.lower) + "'");
        DynavoltRun run;
        write_all_files(run);
        // The second priority lets every record of the fixture pass.
        const bool quad = c.category == 8;
        // Must differ from the first priority, because the second list passes over the parameter
        // already taken. For devices 3 is the ID, which is 1 in each record and so excludes none.
        const int second = quad ? (c.parameter == 1 ? 2 : 1) : 3;
        // Empty answers for a quad BVDSS mean [-99999, 99999], which would drop QC with its
        // 100000, so wider limits are typed. The N-channel currents, 0 to 2, pass with empty
        // answers.
        const std::vector<std::string_view> open = quad && second == 1
                                                       ? std::vector<std::string_view>{"100000", "-100000"}
                                                       : std::vector<std::string_view>{"", ""};
        type_query(run, {c.category, c.parameter, {c.upper, c.lower}, second, open});
        ASSERT_EQ(run.run(), std::nullopt);
        EXPECT_EQ(listed_parts(run.screen(), 8), c.found) << dump(run.screen());
        EXPECT_EQ(run.services.opened_files.back(), "DATA" + std::to_string(c.category));
    }
}

TEST(DeviceTable, ColumnsMasksColoursAndLegend) {
    DynavoltRun run;
    run.dir.write("DATA2",
                  "4\r\n"
                  "DV1,2,500,125,8,.08,5,34,12.5\r\n"
                  "DV2,25,400,12.5,20,150,-1,7,0\r\n"
                  "DV3,1,300,40,5,2.5,0,12,0\r\n"
                  "DVLONGPARTNO1,3,200,1,1,15,1,1,0\r\n");
    // BVDSS is the first priority and falls from 500 to 200 through the file, so the rows keep the
    // file's order. RDS (on) is the second priority.
    type_query(run, {2, 1, {"", ""}, 4, {"", ""}});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "N-CHANNEL DYNAVOLT...", bright_white, blue));
    EXPECT_TRUE(has_text(s, 6, 1, "PART", black, white));
    EXPECT_TRUE(has_text(s, 6, 13, "PACKAGE"));
    EXPECT_TRUE(has_text(s, 6, 29, "BVDSS"));
    EXPECT_TRUE(has_text(s, 6, 64, "DATABOOK"));
    EXPECT_TRUE(has_text(s, 7, 14, "TYPE", black, white));
    EXPECT_TRUE(has_text(s, 7, 56, "(on)"));
    EXPECT_TRUE(has_text(s, 7, 69, "NUMBER"));

    EXPECT_TRUE(has_text(s, 8, 1, "DV1 ", bright_white, white));
    EXPECT_TRUE(has_text(s, 8, 14, "TO-220"));
    // Blue marks the column of the first priority and green that of the second; the legend uses
    // the same colours.
    EXPECT_TRUE(has_text(s, 8, 29, "+500", bright_white, blue));
    EXPECT_TRUE(has_text(s, 8, 38, " 125", bright_white, white));  // PD whole: "####"
    EXPECT_TRUE(has_text(s, 8, 46, " 8.0"));
    // The decimals shrink as the value grows, so that four columns are enough: .08 gives .080, 2.5
    // gives 2.50, 15 gives 15.0 and 150 gives " 150".
    EXPECT_TRUE(has_text(s, 8, 56, ".080", bright_white, green));  // RDS (on) below 1: ".###"
    EXPECT_TRUE(has_text(s, 8, 65, "5  -  34"));

    EXPECT_TRUE(has_text(s, 9, 14, "TO-218"));
    EXPECT_TRUE(has_text(s, 9, 38, "12.5"));                       // PD not whole: "##.#"
    EXPECT_TRUE(has_text(s, 9, 56, " 150", bright_white, green));  // "####"
    // The section is -1. The word fills columns 65 to 74, so a row length of 74 shows that page 7
    // is not printed after it.
    EXPECT_TRUE(has_text(s, 9, 65, "Supplement"));
    EXPECT_EQ(s.row_trimmed(9).size(), 74U);  // no page

    EXPECT_TRUE(has_text(s, 10, 14, "TO-3  (TO-204)"));
    EXPECT_TRUE(has_text(s, 10, 56, "2.50"));
    // The sheet of the look-up by part number differs: there a section of 0 brings up the
    // supplemental text.
    EXPECT_TRUE(has_text(s, 10, 65, "0  -  12"));  // section 0 is a number

    // 13 characters: the package and values of this device move to the next row.
    EXPECT_EQ(s.row_trimmed(11), "DVLONGPARTNO1");
    EXPECT_TRUE(has_text(s, 12, 14, "TO-39  (TO-205)"));
    EXPECT_TRUE(has_text(s, 12, 29, "+200"));
    EXPECT_TRUE(has_text(s, 12, 56, "15.0"));

    // The legend directly below the last row.
    EXPECT_TRUE(has_text(s, 13, 1, "BVDSS", bright_white, blue));
    EXPECT_TRUE(has_text(s, 13, 6, " = Highest Priority", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 33, "RDS (on)", bright_white, green));
    EXPECT_TRUE(has_text(s, 13, 41, " = Second Priority", bright_white, white));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to DYNAVOLT menu.", yellow, white));
}

TEST(QuadTable, GeneralBannerColumnsMasksAndShortenedLegend) {
    DynavoltRun run;
    run.dir.write("DATA8",
                  "3\r\n"
                  "QA14N,21,60,1.5,1.2,-12.5,6,3,12,4.75\r\n"
                  "QA20C,20,-90,.9,3,-.6,6,-1,2,1.5\r\n"
                  "QUADPARTNO,8,100,2,1,-1,2,1,1,0\r\n");
    // The N-channel current is the first priority: 2, 1.5 and .9, so the last record of the file
    // comes first. The P-channel current is the second.
    type_query(run, {8, 2, {"", ""}, 4, {"", ""}});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    // The parameter lists of category 8 carry the "QUAD ARRAYS..." banner, but its result table
    // does not.
    EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
    EXPECT_TRUE(has_text(s, 6, 1, "PART        PACKAGE     BVDSS    ID     RDS     ID     RDS      DATABOOK",
                         black, white));
    EXPECT_TRUE(has_text(s, 7, 35, "(N Chan)", black, white));
    EXPECT_TRUE(has_text(s, 7, 50, "(P Chan)"));
    EXPECT_TRUE(has_text(s, 7, 70, "NUMBER"));

    // 10 characters: pushed to the next row in the quad table.
    EXPECT_EQ(s.row_trimmed(8), "QUADPARTNO");
    EXPECT_TRUE(has_text(s, 9, 11, "QUAD PLASTIC"));
    EXPECT_TRUE(has_text(s, 9, 25, "+100"));
    EXPECT_TRUE(has_text(s, 9, 33, "2.000", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 49, "-1.00", bright_white, green));

    EXPECT_TRUE(has_text(s, 10, 1, "QA14N "));
    EXPECT_TRUE(has_text(s, 10, 11, "14P CERAMIC SB"));
    EXPECT_TRUE(has_text(s, 10, 25, " +60"));
    EXPECT_TRUE(has_text(s, 10, 33, "1.500", bright_white, blue));
    EXPECT_TRUE(has_text(s, 10, 40, " 1.2", bright_white, white));
    // Current fields are five columns wide, as in "-1.00". -12.5 does not fit, so it is printed in
    // full behind a % sign and fills columns 49 to 55. The next value still starts in column 56.
    EXPECT_TRUE(has_text(s, 10, 49, "%-12.50", bright_white, green));
    EXPECT_TRUE(has_text(s, 10, 56, " 6.0"));
    EXPECT_TRUE(has_text(s, 10, 66, "3  -  12"));

    EXPECT_TRUE(has_text(s, 11, 11, "14P PLASTIC"));
    EXPECT_TRUE(has_text(s, 11, 25, " -90"));
    EXPECT_TRUE(has_text(s, 11, 33, "0.900"));
    // The minus takes the place of the zero before the point: "0.900" but "-.600", five columns
    // each.
    EXPECT_TRUE(has_text(s, 11, 49, "-.600"));
    EXPECT_TRUE(has_text(s, 11, 66, "Supplement"));
    EXPECT_EQ(s.row_trimmed(11).size(), 75U);

    // Both channels' currents are "ID (MAX)" in the legend.
    EXPECT_TRUE(has_text(s, 12, 1, "ID (MAX)", bright_white, blue));
    EXPECT_TRUE(has_text(s, 12, 9, " = Highest Priority", bright_white, white));
    EXPECT_TRUE(has_text(s, 12, 33, "ID (MAX)", bright_white, green));
    EXPECT_TRUE(has_text(s, 12, 41, " = Second Priority"));
}

// A negative value keeps its minus sign even where its digits round to
// zero: a P-channel current of -.00001 is "-.000", a BVDSS of -.4 is "-0".
TEST(QuadTable, SmallNegativesKeepTheirSign) {
    DynavoltRun run;
    run.dir.write("DATA8",
                  "1\r\n"
                  "QSMALL,8,-.4,1.5,1.2,-.00001,6,3,12,4.75\r\n");
    // Empty answers for the P-channel current mean [-99999, -0.00001]. The record's -.00001 lies
    // exactly on that limit and passes; a value any nearer to zero would give the no-match screen.
    type_query(run, {8, 2, {"", ""}, 4, {"", ""}});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 8, 1, "QSMALL"));
    EXPECT_TRUE(has_text(s, 8, 25, "  -0"));
    EXPECT_TRUE(has_text(s, 8, 49, "-.000", bright_white, green));
}

TEST(Limit, FifteenRowsFillRows8To22) {
    std::string file = "16\r\n";
    // Device number i has a BVDSS of i, so the BVDSS limits alone decide how many devices pass.
    for (int i = 1; i <= 16; ++i)
        file += "D" + std::to_string(i) + ",2," + std::to_string(i) + ",1,1,1,1,1,0\r\n";
    DynavoltRun run;
    run.dir.write("DATA4", file);
    // UPPER 15 and an empty LOWER, which becomes 0, let D1 to D15 through and keep D16 out, so the
    // table is exactly full.
    type_query(run, {4, 1, {"15", ""}, 2, {"", ""}});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    const std::vector<std::string> parts = listed_parts(s, 8);
    // ASSERT, because front() and back() need a list that is not empty.
    ASSERT_EQ(parts.size(), 15U);
    EXPECT_EQ(parts.front(), "D15");
    EXPECT_EQ(parts.back(), "D1");
    EXPECT_TRUE(has_text(s, 22, 1, "D1 "));
    // Fifteen devices end in row 22, the legend takes row 23 and the prompt row 24, which leaves
    // no row for a sixteenth.
    EXPECT_TRUE(has_text(s, 23, 1, "BVDSS = Highest Priority"));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to DYNAVOLT menu."));

    // The sixteenth passing device ends the scan: the first 15 in file order are shown.
    DynavoltRun more;
    more.dir.write("DATA4", file);
    // Now all sixteen are within the limits. The cut comes before the sorting, so D16 is missing
    // in spite of its highest BVDSS, and D15 leads.
    type_query(more, {4, 1, {"", ""}, 2, {"", ""}});
    ASSERT_EQ(more.run(), std::nullopt);
    const std::vector<std::string> first15 = listed_parts(more.screen(), 8);
    ASSERT_EQ(first15.size(), 15U);
    EXPECT_EQ(first15.front(), "D15");
}

TEST(Flow, ResultsAndNoMatchReturnToTheCategoryList) {
    DynavoltRun run;
    write_all_files(run);
    type_query(run, {2, 1, {"", ""}, 3, {"", ""}});
    run.services.press_enter();  // the closing prompt
    ASSERT_EQ(run.run(), std::nullopt);
    EXPECT_TRUE(has_text(run.screen(), 7, 1, "Choose the technology which "));
    // The marker is on the first item again, not on category 2 in row 15.
    EXPECT_TRUE(has_text(run.screen(), 14, 18, "--->"));

    DynavoltRun none;
    // A count of 0 means no devices, so the no-match screen appears whatever the limits are.
    none.dir.write("DATA6", "0\r\n");
    type_query(none, {6, 1, {"", ""}, 2, {"", ""}});
    ASSERT_EQ(none.run(), std::nullopt);
    {
        const console::Screen& s = none.screen();
        SCOPED_TRACE(dump(s));
        // row_trimmed returns the whole row, so these checks also fail if other text is left
        // beside the message.
        EXPECT_EQ(s.row_trimmed(1), "Sorry, there were no part numbers which matched your specifications.");
        EXPECT_EQ(s.row_trimmed(2), "Perhaps your specifications were too tight.");
        EXPECT_EQ(s.row_trimmed(5), " 2) When you type in your limits, do NOT use any units.");
        EXPECT_EQ(s.row_trimmed(7),
                  "    additional help with this program, you can call DYNAVOLT Marketing at");
        EXPECT_EQ(s.row_trimmed(8), "         (555) 010-2718.");
        EXPECT_TRUE(has_text(s, 11, 1, "Type any key to continue", bright_white, white));
    }

    // Any key leads to the category list, and ESC there to the DYNAVOLT MENU.
    for (const bool escape : {false, true}) {
        // Each case needs a run of its own, since the checks look at the final screen: one ends
        // after SPACE, the other goes on with ESC.
        DynavoltRun back;
        back.dir.write("DATA6", "0\r\n");
        type_query(back, {6, 1, {"", ""}, 2, {"", ""}});
        back.services.press_space();
        if (escape) back.services.press_escape();
        ASSERT_EQ(back.run(), std::nullopt);
        if (escape)
            EXPECT_TRUE(has_text(back.screen(), 12, 28, "D Y N A V O L T   M E N U"));
        else
            EXPECT_TRUE(has_text(back.screen(), 7, 1, "Choose the technology which "));
    }
}

TEST(Flow, OneDeviceAndTheAbandonKey) {
    // One device: no exchange, X has no effect.
    DynavoltRun one;
    one.dir.write("DATA1", "1\r\nONLY,2,60,1,1,1,1,1,0\r\n");
    // The X arrives when the search opens its file. That the list is still on screen at the end
    // shows two things: the search was not abandoned, and the X did not answer the closing prompt
    // either.
    one.services.on_open = [&](std::string_view name) {
        if (name == "DATA1") one.services.type_ahead("X");
    };
    type_query(one, {1, 1, {"", ""}, 2, {"", ""}});
    ASSERT_EQ(one.run(), std::nullopt);
    EXPECT_EQ(listed_parts(one.screen(), 8), std::vector<std::string>{"ONLY"});

    for (std::string_view key : {"X", "x"}) {
        SCOPED_TRACE(std::string(key));
        DynavoltRun run;
        write_all_files(run);
        // The lambda holds `key` and `run` by reference, so run() has to be called within the same
        // pass of the loop.
        run.services.on_open = [&](std::string_view name) {
            if (name == "DATA2") run.services.type_ahead(key);
        };
        // With empty answers three devices pass, DN500, DN60 and DZ0, so there is a list to sort
        // and the waiting key takes effect, as capital or small letter.
        type_query(run, {2, 1, {"", ""}, 3, {"", ""}});
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        // Abandoning leads to the DYNAVOLT MENU, whereas a finished search returns to the category
        // list.
        EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
        EXPECT_TRUE(has_text(s, 12, 28, "D Y N A V O L T   M E N U"));
        EXPECT_TRUE(has_text(s, 14, 18, "--->"));
    }
}

}  // namespace
}  // namespace dynavolt_query_test
