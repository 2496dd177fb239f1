// LOOK UP BY PART NUMBER: the search of DATA8 and DATA1, the
// device and quad-array screens, and the fatal errors of the data files
// (the prompt and its keys: tests/both_guides).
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

// Device records: part number, package, BVDSS, PD, ID, RDS (on), section, page, amount.
constexpr std::string_view data1 =
    "4\r\n"
    "DV450,2,500,125,8,.85,5,34,12.5\r\n"
    "DVP9120,19,-100,40,-4.5,.6,3,22,3.1\r\n"
    "QA14N,21,60,1,.5,2.5,9,9,1\r\n"
    "DV9,5,60,.8,.25,5,8,4,.3\r\n";
// Quad records: part number, package, BVDSS, ID and RDS (on) of N, of P, section, page, amount.
constexpr std::string_view data8 =
    "2\r\n"
    "QA14N,21,60,1.5,1.2,0,.00005,3,12,4.75\r\n"
    "QA20C,20,-90,.9,3,-.6,6,4,2,1.5\r\n";
// The count of 2 includes the closing 0,0 pair, as in `cross` further down. No test in this
// fixture types NOTHING, so a look-up that gets as far as this file ends without a match.
constexpr std::string_view xref = "2\r\nNOTHING,DV450\r\n0,0\r\n";

// GoogleTest builds a new fixture object for each test, so guide, script and data files are not
// shared. XREF must exist although nothing matches in it: a number absent from DATA8 and DATA1
// sends the search there, and a missing file is fatal.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        guide.dir.write("DATA1", data1);
        guide.dir.write("DATA8", data8);
        guide.dir.write("XREF", xref);
    }
    // The part number has to be queued before run(), which plays the script. No key follows it, so
    // the returned screen is the one on which the guide was left waiting. The check is an EXPECT
    // because ASSERT macros need a function returning void.
    const console::Screen& run_look_up(std::string_view typed) {
        guide.look_up(typed);
        EXPECT_EQ(guide.run(), std::nullopt);
        return guide.screen();
    }
    DynavoltRun guide;
};

// Blanks are dropped, leading and inner, and letters become capitals: " dv 450" is searched and
// shown as DV450.
TEST_F(LookupTest, TypedTextIsNormalisedAndSearched) {
    // Keys typed while the data sheet is drawn.
    guide.services.on_open = [this](std::string_view name) {
        // DATA1 is opened after the prompt has been answered and before the sheet appears, so
        // these keys arrive in between. Were they kept, the x would leave the sheet and the menu
        // would be on screen instead.
        if (name == "DATA1") guide.services.type_ahead("xyz");
    };
    const console::Screen& s = run_look_up(" dv 450");
    SCOPED_TRACE(test_support::dump(s));
    // Still on the data sheet: the keys typed while it was drawn were discarded.
    EXPECT_TRUE(has_text(s, 9, 15, "Here is the data for part number DV450:"));
    // DATA8 is read first; DV450 is then found in DATA1, so XREF stays closed.
    EXPECT_EQ(guide.services.opened_files, (std::vector<std::string>{"config.zvk", "DATA8", "DATA1"}));
}

TEST_F(LookupTest, EchoAndSearchingLines) {
    // Must be set before the run: later screens replace the Searching lines, so the final screen
    // cannot show them.
    guide.services.record_frames = true;
    run_look_up("returns");
    // The screen presented while the data files are read.
    const console::Screen* frame = nullptr;
    // There is no break, so the last matching frame is kept. The pointer refers into
    // services.frames, which must not change while it is in use.
    for (const console::Screen& f : guide.services.frames)
        if (text_at(f, 16, 1, 12) == "Searching...") frame = &f;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(has_text(*frame, 13, 1, "RETURNS", bright_white, white));
    EXPECT_TRUE(row_is_blank(*frame, 14));
    EXPECT_TRUE(row_is_blank(*frame, 15));
    EXPECT_TRUE(has_text(*frame, 16, 1, "Searching...", blink_white, white));
    // RETURNS is a part number like any other: it goes on to the cross reference.
    EXPECT_EQ(guide.services.opened_files,
              (std::vector<std::string>{"config.zvk", "DATA8", "DATA1", "XREF"}));
}

// The columns follow from the labels. "BVDSS----------------->" fills 23 columns from 18, so the
// value begins in column 41 with its sign position, blank for a positive number: " 500". The
// package label ends in a blank of its own, which puts TO-220 in column 42.
TEST_F(LookupTest, DeviceScreen) {
    const console::Screen& s = run_look_up("DV450");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "DYNAVOLT offers the broadest", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 15, "Here is the data for part number ", light_blue, white));
    EXPECT_TRUE(has_text(s, 9, 48, "DV450:", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(has_text(s, 11, 18, "Package Type----------> ", yellow, white));
    EXPECT_TRUE(has_text(s, 11, 42, "TO-220", bright_white, white));
    EXPECT_TRUE(has_text(s, 12, 18, "BVDSS----------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 12, 41, " 500 Volts", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 18, "PD (max)-------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 13, 41, " 125 Watts", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 18, "ID (max)-------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 14, 41, " 8 Amps", bright_white, white));
    EXPECT_TRUE(has_text(s, 15, 18, "RDS (on)-------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 15, 41, " .85 Ohms", bright_white, white));
    EXPECT_TRUE(has_text(s, 16, 18, "Databook page--------->", yellow, white));
    EXPECT_TRUE(has_text(s, 16, 41, " 5 - 34 ", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 17));
    EXPECT_TRUE(has_text(s, 22, 1, "Type any key to return to DYNAVOLT menu.", yellow, white));
}

// The device sheet's end: tests/both_guides.
TEST_F(LookupTest, AnyKeyAfterTheQuadArraySheetReturnsToTheMenu) {
    guide.look_up("QA14N");
    // F10 is an extended key rather than a character, so "any key" is tested with the less obvious
    // kind.
    guide.services.type(console::Key::extended(console::scan_code::f10));
    ASSERT_EQ(guide.run(), std::nullopt);
    EXPECT_TRUE(has_text(guide.screen(), 12, 28, "D Y N A V O L T   M E N U"));
    EXPECT_TRUE(has_text(guide.screen(), 14, 18, "--->"));
}

// Column 41 holds the minus sign or a blank, so the digits start in column 42 either way: "-100"
// here, " 500" for DV450.
TEST_F(LookupTest, NegativeValuesTakeTheSignPosition) {
    const console::Screen& s = run_look_up("DVP9120");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 11, 41, " TO-3  (TO-204)"));  // code 19 shares the name of code 1
    EXPECT_TRUE(has_text(s, 12, 41, "-100 Volts"));
    EXPECT_TRUE(has_text(s, 14, 41, "-4.5 Amps"));
}

// DATA1 holds a QA14N too, with an ID of .5 where DATA8 has 1.5. DATA8 is searched first and a
// match there ends the search, so DATA1 is not opened.
TEST_F(LookupTest, QuadArrayInBothFilesIsShownFromData8) {
    const console::Screen& s = run_look_up("QA14N");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "QUAD ARRAYS...", bright_white, blue));
    EXPECT_TRUE(has_text(s, 9, 15, "Here is the data for part number ", light_blue, white));
    EXPECT_TRUE(has_text(s, 9, 48, "QA14N:", bright_white, white));
    EXPECT_TRUE(has_text(s, 11, 18, "Package Type--------> ", yellow, white));
    // The quad labels are two characters shorter than the device ones: package names start in
    // column 40 and numbers in column 39.
    EXPECT_TRUE(has_text(s, 11, 40, "14P CERAMIC SB", bright_white, white));
    EXPECT_TRUE(has_text(s, 12, 18, "BVDSS--------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 12, 39, " 60 Volts", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 18, "ID (max) [N Chan]--->", yellow, white));
    EXPECT_TRUE(has_text(s, 13, 39, " 1.5 Amps", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 18, "RDS (on) [N Chan]--->", yellow, white));
    EXPECT_TRUE(has_text(s, 14, 39, " 1.2 Ohms", bright_white, white));
    EXPECT_TRUE(has_text(s, 15, 18, "ID (max) [P Chan]--->", yellow, white));
    EXPECT_TRUE(has_text(s, 15, 39, " 0 Amps", bright_white, white));
    EXPECT_TRUE(has_text(s, 16, 18, "RDS (on) [P Chan]--->", yellow, white));
    EXPECT_TRUE(has_text(s, 16, 39, " 0 Ohms", bright_white, white));  // 0.00005
    EXPECT_TRUE(has_text(s, 17, 18, "Databook Page------->", yellow, white));
    EXPECT_TRUE(has_text(s, 17, 39, " 3 - 12 ", bright_white, white));
    EXPECT_TRUE(has_text(s, 22, 1, "Type any key to return to DYNAVOLT menu.", yellow, white));
    EXPECT_EQ(guide.services.opened_files, (std::vector<std::string>{"config.zvk", "DATA8"}));
}

// After BVDSS the record gives the N channel's pair, .9 and 3, then the P channel's, -.6 and 6.
// Rows 15 and 16 must take the second pair.
TEST_F(LookupTest, MixedQuadArray) {
    const console::Screen& s = run_look_up("QA20C");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 11, 40, "14P PLASTIC"));
    EXPECT_TRUE(has_text(s, 12, 39, "-90 Volts"));
    EXPECT_TRUE(has_text(s, 15, 39, "-.6 Amps"));
    EXPECT_TRUE(has_text(s, 16, 39, " 6 Ohms"));
}

TEST_F(LookupTest, NumberHeldOnlyByACategoryFileIsNotFound) {
    // Each of these records is complete and would match if its file were read. The look-up goes
    // through DATA8, DATA1 and XREF, so the six files change nothing.
    for (int category = 2; category <= 7; ++category)
        guide.dir.write("DATA" + std::to_string(category), "1\r\nDV7777,2,100,50,10,.2,4,11,2\r\n");
    const console::Screen& s = run_look_up("DV7777");
    SCOPED_TRACE(test_support::dump(s));
    EXPECT_TRUE(has_text(s, 12, 1, "This part DV7777 is not in the cross reference."));
    EXPECT_EQ(guide.services.opened_files,
              (std::vector<std::string>{"config.zvk", "DATA8", "DATA1", "XREF"}));
}

// Section and page of one record, and how its page line reads.
struct PageCase {
    const char* name;
    const char* file;    // DATA1 or DATA8
    const char* record;  // the numbers after the part number
    int row, column;
    const char* shown;
};

class PageLine : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLine, ShowsSectionAndPageOrTheSupplementalSheet) {
    const PageCase& c = GetParam();
    DynavoltRun guide;
    guide.dir.write(c.file, std::string("1\r\nPN,") + c.record + "\r\n");
    // The other file must exist too, with a count of 0: the search for a number in DATA1 reads
    // DATA8 first, and a missing file is fatal. Wrapping the literal in std::string makes ==
    // compare text instead of two addresses.
    guide.dir.write(c.file == std::string("DATA8") ? "DATA1" : "DATA8", "0\r\n");
    guide.look_up("PN");
    ASSERT_EQ(guide.run(), std::nullopt);
    // The added blank pins the end of the text: " 1 - 5" would also match page 57, " 1 - 5 " does
    // not.
    EXPECT_TRUE(has_text(guide.screen(), c.row, c.column, std::string(c.shown) + " ", bright_white, white))
        << test_support::dump(guide.screen());
}

// The section is the third number from the end, before page and amount. At -1 or 0 the
// supplemental text takes its place, with a blank before it on the device sheet and none on the
// quad sheet. A section of .00005 still counts as positive on the device sheet and is printed.
INSTANTIATE_TEST_SUITE_P(
    Records, PageLine,
    ::testing::Values(
        PageCase{"device_minus_one", "DATA1", "23,400,150,11,.4,-1,0,9", 16, 41, " SUPPLEMENTAL DATA SHEET"},
        PageCase{"device_zero", "DATA1", "23,400,150,11,.4,0,7,9", 16, 41, " SUPPLEMENTAL DATA SHEET"},
        PageCase{"device_small_positive", "DATA1", "23,400,150,11,.4,.00005,7,9", 16, 41, " .00005 - 7"},
        PageCase{"quad_minus_one", "DATA8", "7,100,1,1,-1,2,-1,0,9", 17, 39, "SUPPLEMENTAL DATA SHEET"},
        PageCase{"quad_zero", "DATA8", "7,100,1,1,-1,2,0,5,9", 17, 39, "SUPPLEMENTAL DATA SHEET"},
        // Zeroed on the quad-array screen before the section is tested.
        PageCase{"quad_small_positive", "DATA8", "7,100,1,1,-1,2,.00005,5,9", 17, 39,
                 "SUPPLEMENTAL DATA SHEET"},
        PageCase{"quad_section_one", "DATA8", "7,100,1,1,-1,2,1,5,9", 17, 39, " 1 - 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values next to zero: strictly inside +-0.0001 the quad-array screen shows 0;
// the device screen shows every value as read.
struct SmallValueCase {
    const char* value;
    const char* quad_shown;
};

class SmallValues : public ::testing::TestWithParam<SmallValueCase> {};

TEST_P(SmallValues, AreZeroedOnlyStrictlyInsideTheLimit) {
    DynavoltRun guide;
    // The value stands in the place of the P channel's RDS (on), hence row 16. No DATA1 is needed,
    // since Q is found in DATA8.
    guide.dir.write("DATA8", std::string("1\r\nQ,8,50,1,1,-1,") + GetParam().value + ",1,1,0\r\n");
    guide.look_up("Q");
    ASSERT_EQ(guide.run(), std::nullopt);
    EXPECT_TRUE(has_text(guide.screen(), 16, 39, std::string(GetParam().quad_shown) + " Ohms"))
        << test_support::dump(guide.screen());
}

// The limit itself is kept: .0001 and -.0001 appear as read, while .00005 and -.00009 lie inside
// and become 0. The zeroed negative loses its sign as well.
INSTANTIATE_TEST_SUITE_P(Values, SmallValues,
                         ::testing::Values(SmallValueCase{".00005", " 0"}, SmallValueCase{"-.00009", " 0"},
                                           SmallValueCase{".0001", " .0001"},
                                           SmallValueCase{"-.0001", "-.0001"},
                                           SmallValueCase{".00011", " .00011"}),
                         [](const auto& info) { return test_support::case_name(info.param.value); });

TEST(DeviceScreen, ShowsSmallValuesAsRead) {
    DynavoltRun guide;
    guide.dir.write("DATA8", "0\r\n");
    // The .00005 is the ID, which belongs in row 14. Package code 23 leaves the 39 columns from 42
    // to 80 blank after the arrow.
    guide.dir.write("DATA1", "1\r\nD,23,50,1,.00005,3,1,1,0\r\n");
    guide.look_up("D");
    ASSERT_EQ(guide.run(), std::nullopt);
    const console::Screen& s = guide.screen();
    // Package code 23 has an empty name.
    EXPECT_TRUE(has_text(s, 11, 18, "Package Type----------> " + std::string(39, ' ')))
        << test_support::dump(s);
    EXPECT_TRUE(has_text(s, 14, 41, " .00005 Amps")) << test_support::dump(s);
}

// Which files exist, what is typed, and the error that ends the program
// ("" when the look-up ends normally).
struct FileErrorCase {
    const char* name;
    const char* data8;  // nullptr: missing
    const char* data1;
    const char* xref;
    const char* typed;
    const char* message;
};

class FileErrors : public ::testing::TestWithParam<FileErrorCase> {};

// A missing or short file matters once the search gets to it: Q1, found in DATA8, ends normally
// without DATA1 and XREF, while D1 without DATA1 stops with "File not found".
TEST_P(FileErrors, ArePassedOnlyWhenTheSearchReachesTheFile) {
    const FileErrorCase& c = GetParam();
    DynavoltRun guide;
    if (c.data8 != nullptr) guide.dir.write("DATA8", c.data8);
    if (c.data1 != nullptr) guide.dir.write("DATA1", c.data1);
    if (c.xref != nullptr) guide.dir.write("XREF", c.xref);
    guide.look_up(c.typed);
    // No run() comes before this: fatal_error() plays the script. An empty result turns into "",
    // the message of the cases that end normally.
    EXPECT_EQ(guide.fatal_error().value_or(""), c.message) << test_support::dump(guide.screen());
}

// Nine numbers follow the part number, as a complete DATA8 record needs; a DATA1 record, as in
// `device`, has eight.
constexpr const char* quad = "1\r\nQ1,21,60,1,1,-1,2,3,4,5\r\n";
constexpr const char* device = "1\r\nD1,2,60,40,4,.5,3,4,1\r\n";
constexpr const char* cross = "2\r\nX1,D1\r\n0,0\r\n";

// The count decides how many records are expected. With a count of 2 and one record, D1 does not
// match Q1 and reading the second record fails. A matching part number does not help a short
// record: Q1 with eight numbers fails, and so does D1 cut after three.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrors,
    ::testing::Values(FileErrorCase{"data8_missing", nullptr, device, cross, "D1", "File not found"},
                      FileErrorCase{"data1_missing_found_in_data8", quad, nullptr, nullptr, "Q1", ""},
                      FileErrorCase{"data1_missing", quad, nullptr, cross, "D1", "File not found"},
                      FileErrorCase{"xref_missing_found_directly", quad, device, nullptr, "D1", ""},
                      FileErrorCase{"xref_missing", quad, device, nullptr, "NONE", "File not found"},
                      FileErrorCase{"data8_shorter_than_count", "2\r\nQ1,21,60,1,1,-1,2,3,4,5\r\n", device,
                                    cross, "D1", "Input past end"},
                      FileErrorCase{"data1_record_cut", quad, "1\r\nD1,2,60,40\r\n", cross, "D1",
                                    "Input past end"},
                      FileErrorCase{"data8_quad_record_needs_nine_numbers", "1\r\nQ1,21,60,1,1,-1,2,3,4\r\n",
                                    device, cross, "Q1", "Input past end"},
                      FileErrorCase{"xref_only_count", quad, device, "5\r\n", "NONE", "Input past end"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dynavolt_lookup_test
