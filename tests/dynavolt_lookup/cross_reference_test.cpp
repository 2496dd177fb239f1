// The cross reference XREF: typed number first, replacement second, the
// records 1 to N - 1 compared, no approximate mark, the miss message, and a
// chain of replacements that comes back on itself.
#include <algorithm>

#include <gtest/gtest.h>

#include "guides.hpp"
#include "screen_check.hpp"
#include "test_names.hpp"

namespace dynavolt_lookup_test {
namespace {

using namespace test_support::colours;
using test_support::DynavoltRun;

using test_support::has_text;
using test_support::row_is_blank;
using test_support::text_at;

// Runs whole look-ups on small data files and checks the screen the guide ends on, and in places
// the order in which it opened its files. DATA8 and DATA1 are searched first; XREF is opened when
// both lack the number, and the replacement found there goes through the same search again. The
// round ends on a hit, on the miss message, or on a number already tried. Files and keys have to
// be in place before run().
constexpr std::string_view data1 = "2\r\nDV450,2,500,125,8,.85,5,34,12.5\r\nDV9,5,60,.8,.25,5,8,4,.3\r\n";
// The one quad array. A number found here brings up the QUAD ARRAYS banner, where the parts of
// DATA1 leave the general one.
constexpr std::string_view data8 = "1\r\nQA20C,20,-90,.9,3,-.6,6,4,2,1.5\r\n";

// The guide's data files, with the cross reference `xref`.
void write_files(DynavoltRun& guide, std::string_view xref) {
    guide.dir.write("DATA1", data1);
    guide.dir.write("DATA8", data8);
    guide.dir.write("XREF", xref);
}

// The data files are the same for these tests and XREF differs, so a test writes its own. The
// parameterised suites below have another base class and build their guide with write_files.
class CrossReference : public ::testing::Test {
protected:
    void SetUp() override {
        guide.dir.write("DATA1", data1);
        guide.dir.write("DATA8", data8);
    }
    // The screen returned belongs to the fixture's guide, so it can be read until the test ends,
    // beside the list of opened files.
    const console::Screen& run_look_up(std::string_view xref, std::string_view typed) {
        guide.dir.write("XREF", xref);
        guide.look_up(typed);
        EXPECT_EQ(guide.run(), std::nullopt);
        return guide.screen();
    }
    DynavoltRun guide;
};

TEST_F(CrossReference, HitShowsTheReplacementWithoutAnyMark) {
    // Has to be set before the run: the search screen checked below is gone by the time the data
    // is shown.
    guide.services.record_frames = true;
    // The count 3 has records 1 and 2 compared, and 0,0 fills the place of the last. The number is
    // typed in small letters and still matches ZQ-ISH740.
    const console::Screen& s = run_look_up("3\r\nZQ-ISH740,DV450\r\nXQ9,QA20C\r\n0,0\r\n", "zq-ish740");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 9, 15, "Here is the data for part number ", light_blue, white));
    // Six characters and 27 blanks from column 48 reach column 80, so a mark anywhere after the
    // number would fail here.
    EXPECT_TRUE(has_text(s, 9, 48, "DV450:" + std::string(27, ' '), bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(has_text(s, 11, 42, "TO-220"));
    EXPECT_TRUE(has_text(s, 12, 41, " 500 Volts"));

    // While DATA8 is read again: the checking line and "Searching..." below it.
    const console::Screen* checking = nullptr;
    // Without a break the last matching frame is kept. Both texts are asked for, since the
    // checking line also stands on the screen of a miss.
    for (const console::Screen& f : guide.services.frames)
        if (text_at(f, 9, 1, 31) == "Checking the cross reference..." &&
            text_at(f, 12, 1, 12) == "Searching...")
            checking = &f;
    ASSERT_NE(checking, nullptr);
    EXPECT_TRUE(has_text(*checking, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
    EXPECT_TRUE(row_is_blank(*checking, 7));
    EXPECT_TRUE(row_is_blank(*checking, 8));
    EXPECT_TRUE(has_text(*checking, 9, 1, "Checking the cross reference...", bright_white, white));
    EXPECT_TRUE(has_text(*checking, 12, 1, "Searching...", blink_white, white));
}

TEST_F(CrossReference, HitOnAQuadArrayShowsTheQuadScreen) {
    // XQ9 is record 2 of a count of 3, the last one compared, and its replacement is in DATA8 and
    // not in DATA1.
    const console::Screen& s = run_look_up("3\r\nZQ-ISH740,DV450\r\nXQ9,QA20C\r\n0,0\r\n", "XQ9");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "QUAD ARRAYS..."));
    EXPECT_TRUE(has_text(s, 9, 48, "QA20C:" + std::string(27, ' ')));
    EXPECT_TRUE(has_text(s, 12, 39, "-90 Volts"));
}

TEST_F(CrossReference, ReplacementHeldByTheDataFilesIsFoundDirectly) {
    const console::Screen& s = run_look_up("2\r\nZQ-ISH740,DV450\r\n0,0\r\n", "DV450");
    EXPECT_TRUE(has_text(s, 9, 48, "DV450:"));
    // The list is compared whole, so it also proves that XREF was not opened: DV450 is a
    // replacement there, but DATA1 holds it.
    EXPECT_EQ(guide.services.opened_files, (std::vector<std::string>{"config.zvk", "DATA8", "DATA1"}));
}

// The records are compared in the order typed number, replacement; a
// typed number equal to a replacement that the data files lack is not found.
TEST_F(CrossReference, FirstItemIsTheTypedNumber) {
    // GHOST stands in a record that is compared, but as its second item. Were either item
    // accepted, the guide would search for GHOST again instead of reporting it.
    const console::Screen& s = run_look_up("2\r\nDV450,GHOST\r\n0,0\r\n", "GHOST");
    EXPECT_TRUE(has_text(s, 12, 1, "This part GHOST is not in the cross reference."))
        << test_support::dump(s);
}

// Records compared for a count N: 1 to N - 1, record 1 always.
struct CountCase {
    // Kept as text because it goes into the file as it stands, a sign or a fraction included.
    const char* count;
    const char* typed;
    bool found;
};

class CountRule : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountRule, ComparesTheRecordsBeforeTheLast) {
    const CountCase& c = GetParam();
    DynavoltRun guide;
    // The file holds three records whatever the count says, so the count alone decides which are
    // compared. All three name DV450, which makes a hit look the same for each.
    write_files(guide, std::string(c.count) + "\r\nA1,DV450\r\nA2,DV450\r\nA3,DV450\r\n");
    guide.look_up(c.typed);
    ASSERT_EQ(guide.run(), std::nullopt);
    // Turned into a plain bool because a miss is the expected result in some cases.
    const bool shown = bool(has_text(guide.screen(), 9, 15, "Here is the data for part number DV450:"));
    EXPECT_EQ(shown, c.found) << "count " << c.count << ", typed " << c.typed << "\n"
                              << test_support::dump(guide.screen());
}

// With 3, A2 is found and A3 is not; 4 reaches A3. Counts of 1, 0 and -5 still compare record 1,
// and 0 goes no further. 3.5 reaches A3 as 4 does.
INSTANTIATE_TEST_SUITE_P(Counts, CountRule,
                         ::testing::Values(CountCase{"3", "A1", true}, CountCase{"3", "A2", true},
                                           CountCase{"3", "A3", false}, CountCase{"4", "A3", true},
                                           CountCase{"2", "A1", true}, CountCase{"2", "A2", false},
                                           CountCase{"1", "A1", true}, CountCase{"0", "A1", true},
                                           CountCase{"-5", "A1", true}, CountCase{"0", "A2", false},
                                           CountCase{"3.5", "A3", true}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores. The count alone would repeat, and "-5" and "3.5"
                             // cannot stand as they are.
                             return "count_" + test_support::case_name(info.param.count) + "_typed_" +
                                    test_support::case_name(info.param.typed);
                         });

// The miss message: its items break where they do not fit on the row.
struct MissCase {
    const char* part;
    std::vector<std::string> rows;  // from row 12 on
};

class MissMessage : public ::testing::TestWithParam<MissCase> {};

TEST_P(MissMessage, BreaksItsItemsAtTheRowEnd) {
    const MissCase& c = GetParam();
    DynavoltRun guide;
    write_files(guide, "2\r\nZZ1,DV450\r\n0,0\r\n");
    guide.look_up(c.part);
    ASSERT_EQ(guide.run(), std::nullopt);
    const console::Screen& s = guide.screen();
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 9, 1, "Checking the cross reference..."));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(row_is_blank(s, 11));
    int row = 12;
    for (const std::string& text : c.rows) {
        // The trimmed row shows that nothing follows the text; the check after it adds the
        // colours.
        EXPECT_EQ(s.row_trimmed(row), text) << "row " << row;
        EXPECT_TRUE(has_text(s, row, 1, text, bright_white, white));
        ++row;
    }
    // Row runs on from the message, so the prompt is expected after four blank rows: a message on
    // rows 12 and 13 puts it on row 18.
    for (int empty = 0; empty < 4; ++empty) EXPECT_TRUE(row_is_blank(s, row++));
    EXPECT_TRUE(has_text(s, row, 1, "Type any key to continue", yellow, white));
}

// The blank after "spelling" counts too. With eleven characters the first sentence and its two
// blanks take 54 columns, and 26 more make 80. With twelve it would be 81, so the whole item moves
// down although its visible text would fit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, MissMessage,
    ::testing::Values(
        MissCase{"X",
                 {"This part X is not in the cross reference.  Please check the spelling", "and try again."}},
        // Eleven characters: "Please check the spelling " ends in column 80.
        MissCase{"ABCDEFGHIJK",
                 {"This part ABCDEFGHIJK is not in the cross reference.  Please check the spelling",
                  "and try again."}},
        MissCase{"ABCDEFGHIJKL",
                 {"This part ABCDEFGHIJKL is not in the cross reference.",
                  "Please check the spelling and try again."}}),
    [](const auto& info) { return test_support::case_name(info.param.part); });

TEST_F(CrossReference, AKeyAfterTheMissMessageReturnsToTheMenu) {
    guide.dir.write("XREF", "2\r\nZZ1,DV450\r\n0,0\r\n");
    guide.look_up("NOPE");
    // Queued after the part number, so it answers the prompt under the miss message.
    guide.services.press_enter();
    ASSERT_EQ(guide.run(), std::nullopt);
    EXPECT_TRUE(has_text(guide.screen(), 12, 28, "D Y N A V O L T   M E N U"));
    // Row 14 is the menu's first item, LOOK UP BY PART NUMBER.
    EXPECT_TRUE(has_text(guide.screen(), 14, 18, "--->"));
}

TEST_F(CrossReference, ReplacementMissingFromTheDataFilesIsLookedUpAgain) {
    const console::Screen& s = run_look_up("3\r\nOLD1,MID1\r\nMID1,DV9\r\n0,0\r\n", "OLD1");
    EXPECT_TRUE(has_text(s, 9, 48, "DV9:")) << test_support::dump(s);
    // Three rounds: OLD1 and MID1 are in neither data file and lead on through XREF; DV9 is in
    // DATA1, so the third round ends before XREF.
    EXPECT_EQ(guide.services.opened_files,
              (std::vector<std::string>{"config.zvk", "DATA8", "DATA1", "XREF", "DATA8", "DATA1", "XREF",
                                        "DATA8", "DATA1"}));
}

TEST_F(CrossReference, MissOfAReplacementNamesTheReplacement) {
    // The data files lack GONE1, so it is looked for in XREF in its turn and missed there. The
    // message names the number that failed last, not the one typed.
    const console::Screen& s = run_look_up("2\r\nOLD1,GONE1\r\n0,0\r\n", "OLD1");
    EXPECT_EQ(s.row_trimmed(12), "This part GONE1 is not in the cross reference.  Please check the spelling")
        << test_support::dump(s);
}

// A chain that comes back to a number already tried ends, instead of reading
// XREF for ever, on the miss message's layout with a sentence that says so.
struct CircleCase {
    const char* what;
    std::string_view xref;
    std::string_view typed;
    std::vector<std::string> rows;  // from row 12 on
    // Openings of XREF up to the end of the chain. A circle noticed one round late shows the same
    // sentence but gives a higher number.
    int xref_reads;
};

class Circle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(Circle, EndsWithATrueSentence) {
    const CircleCase& c = GetParam();
    DynavoltRun guide;
    write_files(guide, c.xref);
    guide.look_up(c.typed);
    ASSERT_EQ(guide.run(), std::nullopt);
    const console::Screen& s = guide.screen();
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 1, "Checking the cross reference...", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(row_is_blank(s, 11));
    int row = 12;
    for (const std::string& text : c.rows) {
        EXPECT_EQ(s.row_trimmed(row), text) << "row " << row;
        EXPECT_TRUE(has_text(s, row, 1, text, bright_white, white));
        ++row;
    }
    for (int empty = 0; empty < 4; ++empty) EXPECT_TRUE(row_is_blank(s, row++));
    EXPECT_TRUE(has_text(s, row, 1, "Type any key to continue", yellow, white));
    EXPECT_EQ(std::count(guide.services.opened_files.begin(), guide.services.opened_files.end(), "XREF"),
              c.xref_reads);
}

// In the ring AA leads to BB, BB to CC and CC back to AA: three reads, and AA is not searched
// again. The sentence takes 45 columns besides the number, and the advice 26, so nine characters
// still fit in 80 and the ten of ABCDEFGHIJ do not. The last case follows two records and misses
// on the third read, which must not be taken for a circle.
INSTANTIATE_TEST_SUITE_P(
    Chains, Circle,
    ::testing::Values(
        CircleCase{"two records naming each other",
                   "3\r\nX1,X2\r\nX2,X1\r\n0,0\r\n",
                   "x1",
                   {"The cross reference for X1 leads in a circle.  Please check the spelling", "and try again."},
                   2},
        CircleCase{"a record naming itself",
                   "2\r\nSELF7,SELF7\r\n0,0\r\n",
                   "SELF7",
                   {"The cross reference for SELF7 leads in a circle.  Please check the spelling",
                    "and try again."},
                   1},
        CircleCase{"three records in a ring",
                   "4\r\nAA,BB\r\nBB,CC\r\nCC,AA\r\n0,0\r\n",
                   "AA",
                   {"The cross reference for AA leads in a circle.  Please check the spelling", "and try again."},
                   3},
        CircleCase{"a long number: the advice moves to the next row",
                   "2\r\nABCDEFGHIJ,ABCDEFGHIJ\r\n0,0\r\n",
                   "ABCDEFGHIJ",
                   {"The cross reference for ABCDEFGHIJ leads in a circle.",
                    "Please check the spelling and try again."},
                   1},
        CircleCase{"a chain without a circle ends as before",
                   "3\r\nOLD1,MID1\r\nMID1,GONE1\r\n0,0\r\n",
                   "OLD1",
                   {"This part GONE1 is not in the cross reference.  Please check the spelling",
                    "and try again."},
                   3}),
    [](const auto& info) { return test_support::case_name(info.param.what); });

}  // namespace
}  // namespace dynavolt_lookup_test
