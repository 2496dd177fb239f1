// Whole queries with their result tables: positions, masks, colours, the
// legend, the closing prompt, the no-match screen and the abandon key.
#include <gtest/gtest.h>

#include "typed_query.hpp"
#include "screen_check.hpp"

namespace fet_query_test {
namespace {

using test_support::dump;
using test_support::has_text;
using test_support::row_is_blank;
using test_support::text_at;

// Amplifier records: part, package, Ig, noise, gain, IDSS, section, page, price.
constexpr std::string_view amplifier_file =
    "5\r\n"
    "QA1,7,-.05,3,9000,12.5,5,34,1.1\r\n"
    "QA2,2,-250,2.5,8000,-.5,-1,77,2\r\n"
    "QA3,1,-1.5,10,7000,150,0,12,3\r\n"
    "QA4LONGNUM,3,-12,1,6000,1,12,5,4\r\n"
    "QA5,7,-1,0,-5,1,1,1,1\r\n";

// Gain first, noise second, any package.
const TypedQuery gain_then_noise{1, 3, {"", ""}, 2, {"", ""}, ""};

// Four of the five records pass. Their gains fall 9000, 8000, 7000, 6000, so the expected order is
// also the file order; a table whose sorting differs from its file is checked in
// TwelveRowsLegendOnRow22.
TEST(AmplifierTable, RowsMasksColoursAndLegend) {
    FetRun run;
    run.dir.write("DATAMP", amplifier_file);
    // The data file and the typed keys have to be in place before run(), which plays the whole
    // session; the checks afterwards read the screen it stopped on.
    type_query(run, gain_then_noise);
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 66, "AMPLIFIERS", bright_white, red));
    // The heading wraps from row 7 to row 8.
    EXPECT_TRUE(has_text(s, 7, 1, "PART      PACKAGE      Ig (max)   NOISE    GAIN      IDSS    DATABOOK",
                         black, white));
    // TYPE stands under PACKAGE (columns 11 to 17), and PAGE NUMBER starts at column 62, the same
    // column as DATABOOK on the row above.
    EXPECT_TRUE(has_text(s, 8, 12, "TYPE", black, white));
    EXPECT_TRUE(has_text(s, 8, 62, "PAGE NUMBER", black, white));

    // Row 9, ordered first by gain: part, package, Ig -.05, noise 3, gain, IDSS 12.5, section, page.
    EXPECT_TRUE(has_text(s, 9, 1, "QA1 ", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 11, "TO-92", bright_white, white));
    // The gate current keeps three digits in a five-column field, so the number of decimals
    // depends on the size: -.05 gives "-.050", -1.5 gives "-1.50", -12 gives "-12.0" and -250
    // gives " -250".
    EXPECT_TRUE(has_text(s, 9, 25, "-.050", bright_white, white));
    // Colour follows the role in the query, not the column: the second characteristic is green and
    // the first blue. Here that is noise and gain, and the legend repeats the same colours.
    EXPECT_TRUE(has_text(s, 9, 35, "   3", bright_white, green));
    EXPECT_TRUE(has_text(s, 9, 43, " 9000", bright_white, blue));
    // IDSS can have either sign, so a positive value carries an explicit plus, unlike noise and
    // gain.
    EXPECT_TRUE(has_text(s, 9, 54, "+12.5", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 63, "5", bright_white, white));
    EXPECT_TRUE(has_text(s, 9, 66, "-  34", bright_white, white));
    // The page part "-  34" covers columns 66 to 70, so a length of 70 proves that nothing follows
    // it; the price 1.1 from the record is not shown.
    EXPECT_EQ(s.row_trimmed(9).size(), 70U);

    // Row 10: package 2 is shown with a digit zero; Ig -250, noise 2.5, IDSS -.5, in the supplement.
    EXPECT_TRUE(has_text(s, 10, 11, "T0-39"));
    EXPECT_TRUE(has_text(s, 10, 25, " -250"));
    EXPECT_TRUE(has_text(s, 10, 35, " 2.5", bright_white, green));
    EXPECT_TRUE(has_text(s, 10, 54, "-.500"));
    // Section -1 selects the word instead of a number. It fills columns 63 to 72, and the page
    // number 77 of the record is left out in this table.
    EXPECT_TRUE(has_text(s, 10, 63, "Supplement", bright_white, white));
    EXPECT_EQ(s.row_trimmed(10).size(), 72U);  // nothing in the page column

    // Row 11: Ig -1.5, noise 10, IDSS 150, section 0 written as a number.
    EXPECT_TRUE(has_text(s, 11, 25, "-1.50"));
    EXPECT_TRUE(has_text(s, 11, 35, "  10"));
    EXPECT_TRUE(has_text(s, 11, 54, " +150"));
    EXPECT_TRUE(has_text(s, 11, 63, "0  -  12"));

    // A part number of 10 characters pushes its package and values to the next row.
    EXPECT_EQ(s.row_trimmed(12), "QA4LONGNUM");
    EXPECT_TRUE(has_text(s, 13, 11, "TO-52"));
    EXPECT_TRUE(has_text(s, 13, 25, "-12.0"));
    EXPECT_TRUE(has_text(s, 13, 43, " 6000", bright_white, blue));
    EXPECT_TRUE(has_text(s, 13, 54, "+1.00"));
    // The section field is one digit wide. A two-digit 12 is written in full behind a percent
    // sign, taking columns 63 to 65, so the dash still lands in column 66 as it does after a
    // one-digit section.
    EXPECT_TRUE(has_text(s, 13, 63, "%12-   5"));

    // QA5 has a negative gain and is not found; then the empty row and the legend.
    EXPECT_TRUE(row_is_blank(s, 14));
    EXPECT_TRUE(has_text(s, 15, 1, "Gain", bright_white, blue));
    EXPECT_TRUE(has_text(s, 15, 5, " = Highest Priority", bright_white, white));
    // "Gain" and its text end at column 23. These nine blanks fill columns 24 to 32 in the text
    // colours, which brings the second name to column 33.
    EXPECT_TRUE(has_text(s, 15, 24, "         ", bright_white, white));
    EXPECT_TRUE(has_text(s, 15, 33, "Noise", bright_white, green));
    EXPECT_TRUE(has_text(s, 15, 38, " = Second Priority", bright_white, white));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to FET menu.", yellow, white));
    EXPECT_EQ(s.cursor_row(), 24);
    // The prompt is 35 characters long, so column 36 is directly behind it: the cursor waits there
    // and no line feed follows.
    EXPECT_EQ(s.cursor_column(), 36);
}

// Same query as above with one more key behind it, so the run goes past the closing prompt and
// stops in the menu.
TEST(AmplifierTable, AnyKeyReturnsToTheFetMenu) {
    FetRun run;
    run.dir.write("DATAMP", amplifier_file);
    type_query(run, gain_then_noise);
    // F1 is an extended key without a character of its own, which shows that the prompt does not
    // wait for a printable key. It has to be queued after the query, because keys are taken in the
    // order typed.
    run.services.type(console::Key::extended(console::scan_code::f1));
    ASSERT_EQ(run.run(), std::nullopt);
    EXPECT_TRUE(has_text(run.screen(), 12, 32, "F E T   M E N U"));
    EXPECT_TRUE(has_text(run.screen(), 14, 18, "--->"));
}

// The table holds twelve devices in rows 9 to 20, which leaves row 21 blank and puts the legend on
// row 22.
TEST(AmplifierTable, TwelveRowsLegendOnRow22) {
    // The first line of a data file gives the number of records that follow it, so it has to agree
    // with the loop below.
    std::string file = "13\r\n";
    for (int i = 1; i <= 13; ++i)
        file += "A" + std::to_string(i) + ",7,-1," + std::to_string(i) + ",100,1,1,1,1\r\n";
    FetRun run;
    run.dir.write("DATAMP", file);
    // Noise first: the 13th device, with the highest noise, is not shown.
    type_query(run, {1, 2, {"", ""}, 3, {"", ""}, ""});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    // The devices are cut to twelve in file order, before sorting. Had the cut come after sorting,
    // A13 with noise 13 would lead the list and A1 would be the one missing.
    EXPECT_EQ(listed_parts(s, 9), (std::vector<std::string>{"A12", "A11", "A10", "A9", "A8", "A7", "A6", "A5",
                                                            "A4", "A3", "A2", "A1"}));
    EXPECT_TRUE(row_is_blank(s, 21));
    EXPECT_TRUE(has_text(s, 22, 1, "Noise = Highest Priority"));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to FET menu."));
}

TEST(AnalogSwitchTable, FixedMasksAndLegendName) {
    FetRun run;
    // Switch records: part, package, RDS (on), Crss, switching time, ID (off), section, page, trailing.
    run.dir.write("DATSWT",
                  "2\r\n"
                  "SW1,11,30,1.26,15,-50,4,101,0\r\n"
                  "SW2,8,85,4,25,100,-1,102,0\r\n");
    // The lower limit of -99999 is needed for SW1: a blank lower limit means 0 and would reject
    // its ID of -50. The second choice, RDS (on), keeps the blank limits, which admit 30 and 85.
    type_query(run, {2, 4, {"", "-99999"}, 1, {"", ""}, ""});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 7, 1, "PART      PACKAGE      RDS (on)   Crss      SWITCH      ID    DATABOOK"));
    EXPECT_TRUE(has_text(s, 8, 46, "TIME      (max)  PAGE NUMBER"));
    // ID (off) orders first: SW2 (100) before SW1 (-50).
    EXPECT_TRUE(has_text(s, 9, 1, "SW2"));
    EXPECT_TRUE(has_text(s, 9, 11, "TO-99"));
    EXPECT_TRUE(has_text(s, 9, 25, " 85", bright_white, green));
    EXPECT_TRUE(has_text(s, 9, 35, " 4.0"));
    EXPECT_TRUE(has_text(s, 9, 43, "    25"));
    EXPECT_TRUE(has_text(s, 9, 54, "  +100", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 63, "Supplement"));
    EXPECT_TRUE(has_text(s, 10, 11, "SOIC-8"));
    // These masks do not change with the size of the value: Crss has one decimal throughout, so
    // 1.26 is rounded to 1.3 and 4 is written as 4.0.
    EXPECT_TRUE(has_text(s, 10, 35, " 1.3"));
    EXPECT_TRUE(has_text(s, 10, 54, "   -50", bright_white, blue));
    EXPECT_TRUE(has_text(s, 10, 63, "4  - 101"));
    EXPECT_TRUE(has_text(s, 12, 1, "ID (max)", bright_white, blue));
    EXPECT_TRUE(has_text(s, 12, 9, " = Highest Priority"));
    // The second name starts at column 33 as in the amplifier legend, although "ID (max)" is four
    // characters longer than "Gain"; the gap between the two parts takes up the difference.
    EXPECT_TRUE(has_text(s, 12, 33, "RDS (on)", bright_white, green));
}

// Current regulators and diodes write the page directly behind "Supplement".
TEST(RegulatorAndDiodeTables, SupplementIsFollowedByThePage) {
    struct Case {
        int application;
        const char* file;
        const char* records;
        const char* heading;
        const char* second_column;
        const char* legend;
    };
    // Both tables share their column positions, so one set of checks serves them. The first value
    // of 100 puts CR1 and PD1 above the records with 50.
    const Case cases[] = {
        {3, "DATCR", "2\r\nCR1,7,100,1.5,-1,132,0\r\nCR2,1,50,.25,2,8,0\r\n",
         "PART       PACKAGE TYPE          BVGSS         REGULATOR     DATABOOK", "1.50",
         "BVGSS = Highest Priority"},
        {4, "DATDD", "2\r\nPD1,7,100,2,-1,132,0\r\nPD2,1,50,.25,2,8,0\r\n",
         "PART       PACKAGE TYPE         Ig (max)        BVGSS        DATABOOK", "  2",
         "Ig (max) = Highest Priority"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FetRun run;
        run.dir.write(c.file, c.records);
        // With std::nullopt no line is typed for the package question. An empty string would be
        // different: it types an empty answer, as the amplifier queries do.
        type_query(run, {c.application, 1, {"", ""}, 2, {"", ""}, std::nullopt});
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 7, 1, c.heading));
        EXPECT_TRUE(has_text(s, 8, 1, "NUMBER"));
        EXPECT_TRUE(has_text(s, 9, 14, "TO-92"));
        EXPECT_TRUE(has_text(s, 9, 35, "100", bright_white, blue));
        EXPECT_TRUE(has_text(s, 9, 50, c.second_column, bright_white, green));
        // "Supplement" ends in column 72 and the page part starts in column 73. In the amplifier
        // table the same section code suppresses the page.
        EXPECT_TRUE(has_text(s, 9, 63, "Supplement- 132", bright_white, white));
        EXPECT_TRUE(has_text(s, 10, 14, "TO-18"));
        EXPECT_TRUE(has_text(s, 10, 63, "2  -   8"));
        EXPECT_TRUE(row_is_blank(s, 11));
        EXPECT_TRUE(has_text(s, 12, 1, c.legend));
    }
}

TEST(DualAmplifierTable, ColumnsAndMagnitudeMasks) {
    FetRun run;
    // Dual records: part, package, IGSS, noise, gain, IDSS, offset, section, page, trailing.
    run.dir.write("DATDMP",
                  "2\r\n"
                  "DUAL1,13,-1.5,8,1500,-.2,15,6,201,0\r\n"
                  "DUALPARTNUMBER1,4,-20,4,2500,30,5,-1,202,0\r\n");
    // IGSS takes a single answer, a maximum; -50 admits the range from -50 to 0. Sorting is
    // numeric and descending, so -1.5 comes before -20 and DUAL1 stands on row 9.
    type_query(run, {5, 1, {"-50"}, 5, {"", ""}, std::nullopt});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(
        has_text(s, 7, 1, "PART        PACKAGE    IGSS      NOISE    GAIN    IDSS   OFFSET    DATABOOK"));
    EXPECT_TRUE(has_text(s, 9, 1, "DUAL1"));
    // This name is eleven characters long and fills columns 14 to 24, right up to the IGSS value
    // in column 25.
    EXPECT_TRUE(has_text(s, 9, 14, "16P CERAMIC"));
    EXPECT_TRUE(has_text(s, 9, 25, "-1.50", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 35, "  8"));
    EXPECT_TRUE(has_text(s, 9, 42, " 1500"));
    EXPECT_TRUE(has_text(s, 9, 50, "-.200"));
    EXPECT_TRUE(has_text(s, 9, 60, " 15", bright_white, green));
    EXPECT_TRUE(has_text(s, 9, 69, "6  - 201"));
    // 15 characters: the package and values move to the next row.
    EXPECT_EQ(s.row_trimmed(10), "DUALPARTNUMBER1");
    EXPECT_TRUE(has_text(s, 11, 14, "TO-71"));
    EXPECT_TRUE(has_text(s, 11, 25, "-20.0", bright_white, blue));
    EXPECT_TRUE(has_text(s, 11, 50, "+30.0"));
    EXPECT_TRUE(has_text(s, 11, 69, "Supplement"));
    // "Supplement" covers columns 69 to 78, so a length of 78 shows that page 202 was not written
    // behind it.
    EXPECT_EQ(s.row_trimmed(11).size(), 78U);
    // The long part number uses two rows, so two devices end on row 11 and the legend moves down
    // to row 13. Its second part starts at column 47 here, not 33.
    EXPECT_TRUE(has_text(s, 13, 1, "IGSS (max) = Highest Priority"));
    EXPECT_TRUE(has_text(s, 13, 47, "Offset = Second Priority"));
}

TEST(MixerTable, FileOrderOneSidedMasksAndLegend) {
    FetRun run;
    // Mixer records: part, package, gain, Crss, IDSS, section, page, trailing.
    run.dir.write("DATOMX",
                  "3\r\n"
                  "M1,7,5000,.5,25,2,10,0\r\n"
                  "M2,9,6000,2.5,-20,-1,11,0\r\n"
                  "M3,1,4000,1,.5,3,12,0\r\n");
    type_query(run, {6, 3, {"100", "-100"}, 1, {"", ""}, ""});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 57, "OSCILLATORS/MIXERS"));
    EXPECT_TRUE(has_text(s, 7, 1, "PART        PACKAGE         GAIN       Crss        IDSS       DATABOOK"));
    // Mixers are listed in file order. Sorted by IDSS (25, -20, .5) the list would read M1, M3,
    // M2, so this expectation would fail if the table were ordered like the others.
    EXPECT_EQ(listed_parts(s, 9), (std::vector<std::string>{"M1", "M2", "M3"}));
    EXPECT_TRUE(has_text(s, 9, 14, "TO-92"));
    EXPECT_TRUE(has_text(s, 9, 28, " 5000", bright_white, green));
    // Crss takes two decimals for .5 and one for 1 and 2.5, each in a field of four columns.
    EXPECT_TRUE(has_text(s, 9, 40, "0.50"));
    EXPECT_TRUE(has_text(s, 9, 52, " +25", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 63, "2  -  10"));
    EXPECT_TRUE(has_text(s, 10, 14, "SOT-23"));
    EXPECT_TRUE(has_text(s, 10, 40, " 2.5"));
    // The mask is chosen by signed value, not by magnitude: 25 gets whole digits, while -20 gets
    // the one-decimal mask also used for .5. "-20.0" needs five columns where the mask has four,
    // hence the leading percent sign.
    EXPECT_TRUE(has_text(s, 10, 52, "%-20.0", bright_white, blue));
    EXPECT_TRUE(has_text(s, 10, 63, "Supplement"));
    EXPECT_TRUE(has_text(s, 11, 40, " 1.0"));
    EXPECT_TRUE(has_text(s, 11, 52, "+0.5"));
    EXPECT_TRUE(row_is_blank(s, 12));
    EXPECT_TRUE(has_text(s, 13, 1, "IDSS (max)", bright_white, blue));
    EXPECT_TRUE(has_text(s, 13, 11, " = Highest Priority", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 30, "     ", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 47, "Gain", bright_white, green));
    // The mixer legend has these words in capitals, unlike the amplifier and dual legends, so the
    // comparison must keep the case.
    EXPECT_TRUE(has_text(s, 13, 51, " = SECOND PRIORITY", bright_white, white));
}

// A negative value keeps its minus sign even where its digits round to
// zero: an N-channel gate current of -.0004 is "-.000", never "+.000".
TEST(ResultTables, SmallNegativesKeepTheirSign) {
    struct Case {
        const char* file;
        const char* records;
        TypedQuery query;
        int row;
        int column;
        const char* written;
    };
    // Each value is too small for the decimals of its mask: -.0004 with three, -.04 with one, -.4
    // with none. The limits in each query are wide enough to let the negative value through, as
    // with -99999 for the switch.
    const Case cases[] = {
        {"DATAMP", "1\r\nQS1,7,-.0004,3,9000,12.5,5,34,1.1\r\n", gain_then_noise, 9, 25, "-.000"},
        {"DATAMP", "1\r\nQS2,7,-1,3,9000,-.0004,5,34,1.1\r\n", gain_then_noise, 9, 54, "-.000"},
        {"DATDMP",
         "1\r\nQS3,13,-.0004,8,1500,-.00001,15,6,201,0\r\n",
         {5, 1, {"-50"}, 5, {"", ""}, std::nullopt},
         9,
         25,
         "-.000"},
        {"DATDMP",
         "1\r\nQS4,13,-1,8,1500,-.00001,15,6,201,0\r\n",
         {5, 1, {"-50"}, 5, {"", ""}, std::nullopt},
         9,
         50,
         "-.000"},
        {"DATOMX",
         "1\r\nQS5,7,5000,.5,-.04,2,10,0\r\n",
         {6, 3, {"100", "-100"}, 1, {"", ""}, ""},
         9,
         52,
         "-0.0"},
        {"DATSWT",
         "1\r\nQS6,11,30,1.26,15,-.4,4,101,0\r\n",
         {2, 4, {"", "-99999"}, 1, {"", ""}, ""},
         9,
         54,
         "    -0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        FetRun run;
        run.dir.write(c.file, c.records);
        type_query(run, c.query);
        ASSERT_EQ(run.run(), std::nullopt);
        EXPECT_TRUE(has_text(run.screen(), c.row, c.column, c.written)) << dump(run.screen());
    }
}

// Two queries share one run, so a package code kept from the first would show in the second: with
// 7 still wanted, D2 would be missing from the dual table.
TEST(PackageRestriction, OnlyTheWantedPackageAndNotCarriedIntoTheNextQuery) {
    FetRun run;
    run.dir.write("DATAMP",
                  "3\r\n"
                  "P7A,7,-1,1,100,1,1,1,1\r\n"
                  "P2,2,-1,1,200,1,1,1,1\r\n"
                  "P7B,7,-1,1,300,1,1,1,1\r\n");
    run.dir.write("DATDMP",
                  "2\r\n"
                  "D2,2,-1,1,100,1,1,1,1,1\r\n"
                  "D7,7,-1,1,200,1,1,1,1,1\r\n");
    type_query(run, {1, 3, {"", ""}, 2, {"", ""}, "7"});
    // This key answers the closing prompt of the first table and has to stand between the two
    // queries.
    run.services.press_enter();  // back to the FET MENU
    type_query(run, {5, 3, {"", ""}, 2, {"", ""}, std::nullopt});
    // The final screen shows just the dual table. Recording has to be switched on before run() so
    // that the earlier amplifier table can be examined afterwards.
    run.services.record_frames = true;
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 60, "DUAL AMPLIFIERS"));
    EXPECT_EQ(listed_parts(s, 9), (std::vector<std::string>{"D7", "D2"}));
    // The amplifier table had shown the two devices of package 7 only.
    bool amplifier_seen = false;
    for (const console::Screen& frame : run.services.frames) {
        // The title alone does not tell the tables apart, because "DUAL AMPLIFIERS" contains
        // "AMPLIFIERS" too. P7B on row 9 does: with gain 300 it leads the amplifier list.
        if (frame.row_trimmed(2).find("AMPLIFIERS") == std::string::npos || text_at(frame, 9, 1, 4) != "P7B ")
            continue;
        amplifier_seen = true;
        EXPECT_EQ(listed_parts(frame, 9), (std::vector<std::string>{"P7B", "P7A"}));
    }
    // Without this flag the loop would pass even if no recorded frame matched.
    EXPECT_TRUE(amplifier_seen);
}

// The code is compared as typed, without rounding. The file has devices with packages 2 and 3, so
// cutting 2.5 to 2 would find QA2 and rounding it up to 3 would find QA4LONGNUM.
TEST(PackageRestriction, AnUnknownCodeMatchesNothing) {
    FetRun run;
    run.dir.write("DATAMP", amplifier_file);
    type_query(run, {1, 3, {"", ""}, 2, {"", ""}, "2.5"});
    ASSERT_EQ(run.run(), std::nullopt);
    EXPECT_TRUE(has_text(run.screen(), 1, 1, "Sorry, there were no part numbers"));
}

TEST(NoMatchScreen, TextsRowsAndReturn) {
    FetRun run;
    // A record count of 0 leads to the no-match screen whatever limits are typed.
    run.dir.write("DATCR", "0\r\n");
    type_query(run, {3, 1, {"", ""}, 2, {"", ""}, std::nullopt});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_EQ(s.row_trimmed(1), "Sorry, there were no part numbers which matched your specifications.");
    EXPECT_TRUE(has_text(s, 1, 1, "Sorry", bright_white, white));
    EXPECT_EQ(s.row_trimmed(2), "Perhaps your specifications were too tight.");
    EXPECT_EQ(s.row_trimmed(3),
              " 1) If you only want to specify a minimum (ie. BVDSS(min)=400v), set the maximum");
    EXPECT_EQ(s.row_trimmed(4), "    to a very high value, such as 99999.");
    EXPECT_EQ(s.row_trimmed(5), " 2) When you type in your limits, do NOT use any units.");
    EXPECT_EQ(s.row_trimmed(6),
              " 3) Keep in mind that this is only as complete as it is current.  If you need");
    EXPECT_EQ(s.row_trimmed(7), "    additional help with this program, you can call FET Marketing at");
    EXPECT_EQ(s.row_trimmed(8), "    (555) 010-3141.");
    EXPECT_TRUE(row_is_blank(s, 9));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(has_text(s, 11, 1, "Type any key to continue", bright_white, white));

    // A second run is needed because the first has to stop at the prompt for its texts to be read;
    // this one adds a key and ends in the menu.
    FetRun back;
    back.dir.write("DATCR", "0\r\n");
    type_query(back, {3, 1, {"", ""}, 2, {"", ""}, std::nullopt});
    back.services.press_space();
    ASSERT_EQ(back.run(), std::nullopt);
    EXPECT_TRUE(has_text(back.screen(), 12, 32, "F E T   M E N U"));
    EXPECT_TRUE(has_text(back.screen(), 2, 27, "KORVANTEL:  The Source for FETs"));
}

TEST(AbandonKey, XDuringSortingReturnsToAFreshFetMenu) {
    for (std::string_view key : {"X", "x"}) {
        SCOPED_TRACE(std::string(key));
        FetRun run;
        run.dir.write("DATAMP", amplifier_file);
        // The key is put in when the data file is opened, so it is already waiting when sorting
        // begins. Four devices match, which gives the sort steps in which to read it; a single
        // match has none.
        run.services.on_open = [&](std::string_view name) {
            if (name == "DATAMP") run.services.type_ahead(key);
        };
        type_query(run, gain_then_noise);
        ASSERT_EQ(run.run(), std::nullopt);
        const console::Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(has_text(s, 2, 27, "KORVANTEL:  The Source for FETs", bright_white, red));
        EXPECT_TRUE(has_text(s, 12, 32, "F E T   M E N U", black, white));
        EXPECT_TRUE(has_text(s, 14, 18, "--->"));
        // Row 24 would hold the closing prompt of a result table, so a blank row shows that none
        // was left behind.
        EXPECT_TRUE(row_is_blank(s, 24));
    }
}

// Limits as typed, observed through which devices are found.
TEST(LimitRules, UpperAndLowerAnswers) {
    // Diode records: part, package, Ig, BVGSS, section, page, trailing.
    const std::string diodes =
        "9\r\n"
        "N20,7,-20,50,1,1,0\r\nN10,7,-10,50,1,1,0\r\nN5,7,-5,50,1,1,0\r\nN2,7,-2,50,1,1,0\r\n"
        "Z0,7,0,50,1,1,0\r\nP5,7,5,50,1,1,0\r\nP20,7,20,50,1,1,0\r\nP99999,7,99999,50,1,1,0\r\n"
        "P100000,7,100000,50,1,1,0\r\n";
    // The members stand in the order of the questions: the upper limit is typed first.
    struct Case {
        std::string_view upper;
        std::string_view lower;
        std::vector<std::string> found;
    };
    // A blank upper limit stands for 99999 and a blank lower one for 0; limits in the wrong order
    // are exchanged afterwards. So "-5" with a blank becomes 0 below -5, then -5 to 0. P100000
    // appears in no list, since even a blank upper limit stops at 99999.
    const Case cases[] = {
        {"", "", {"P99999", "P20", "P5", "Z0"}},  // [0, 99999]
        {"0", "5", {"P99999", "P20", "P5"}},      // UPPER 0 is no upper limit
        {"-10", "-2", {"N2", "N5", "N10"}},       // exchanged: [-10, -2]
        {"-5", "", {"Z0", "N2", "N5"}},           // [-5, 0]
        {"5", "20", {"P20", "P5"}},               // exchanged: [5, 20]
        {"20", "5", {"P20", "P5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UPPER '" + std::string(c.upper) + "' LOWER '" + std::string(c.lower) + "'");
        FetRun run;
        run.dir.write("DATDD", diodes);
        // BVGSS is 50 in each record and passes its blank limits, so the first pair of answers
        // alone decides what is found.
        type_query(run, {4, 1, {c.upper, c.lower}, 2, {"", ""}, std::nullopt});
        ASSERT_EQ(run.run(), std::nullopt);
        EXPECT_EQ(listed_parts(run.screen(), 9), c.found) << dump(run.screen());
    }
}

TEST(LimitRules, MaximumOnlyAnswers) {
    // Dual records: part, package, IGSS, noise, gain, IDSS, offset, section, page, trailing.
    std::string duals = "8\r\n";
    // Each part is named after its IGSS value, so the lists below read as the values found. The
    // eight values must match the count in the first line.
    for (const char* igss : {"-100000", "-99999", "-60", "-50", "-10", "0", "50", "60"})
        duals += std::string("G") + igss + ",7," + igss + ",1,100,1,1,1,1,0\r\n";
    struct Case {
        std::string_view maximum;
        std::vector<std::string> found;
    };
    // Zero is the other end of the range and the sign of the answer picks the side. A blank or 0
    // gives the negative side down to -99999, whereas two blank limits give the positive one;
    // G-100000 lies just outside.
    const Case cases[] = {
        {"-50", {"G0", "G-10", "G-50"}},                  // [-50, 0], N-channel
        {"50", {"G50", "G0"}},                            // [0, 50], P-channel
        {"", {"G0", "G-10", "G-50", "G-60", "G-99999"}},  // [-99999, 0]
        {"0", {"G0", "G-10", "G-50", "G-60", "G-99999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("MAXIMUM '" + std::string(c.maximum) + "'");
        FetRun run;
        run.dir.write("DATDMP", duals);
        type_query(run, {5, 1, {c.maximum}, 3, {"", ""}, std::nullopt});
        ASSERT_EQ(run.run(), std::nullopt);
        EXPECT_EQ(listed_parts(run.screen(), 9), c.found) << dump(run.screen());
    }
}

}  // namespace
}  // namespace fet_query_test
