// LOOK UP BY PART NUMBER: the search, the result screens of every
// application, the fatal errors (the prompt and its keys: tests/both_guides).
#include <string>
#include <vector>

#include "fet_fixture.hpp"
#include "fet_guide/lookup_screens.hpp"

namespace fet_test {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

// Exercises the search by part number from the typed text to the data sheet, over small data files
// written for each test. The constructor supplies amplifiers and one current regulator, and single
// tests overwrite or remove files to reach other applications and the fatal errors. Most tests
// queue keys with look_up(), play them with run() or fatal_error() and read the screen; the last
// one calls the search messages directly. A record starts with the number and the package code,
// followed by the application's own values and the databook section and page.
class FetLookup : public FetTest {
protected:
    FetLookup() {
        // 2N4416 appears twice, quoted and then unquoted with every value 1. The expected sheet
        // shows the first record's values, so the first match decides and the quotes are not part
        // of the number.
        dir.write("DATAMP",
                  "3\r\n"
                  "\"2N4416\",5,-.1,6,4500,15,5,34,1.25\r\n"
                  "KV39,2,-2.5E-09,12.5,1.23456789E+07,-7,-1,0,.99\r\n"
                  "2N4416,1,1,1,1,1,1,1,1\r\n");
        dir.write("DATCR", "1\r\nKCR10,7,-50,1.5,2,17,0\r\n");
    }
};

// "2n 4416" finds 2N4416 because small letters and blanks in the typed text do not count.
TEST_F(FetLookup, ResultScreenOfAnAmplifier) {
    look_up("2n 4416");
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    EXPECT_TRUE(has_text(s, 2, 6, "KORVANTEL:  The Source for FETs", bright_white, red));
    EXPECT_TRUE(has_text(s, 2, 66, "AMPLIFIERS", bright_white, red));
    EXPECT_TRUE(has_text(s, 3, 14, "-Megohm Input Impedance", bright_white, red));
    EXPECT_TRUE(has_text(s, 9, 15, "Here is the data for part number ", light_blue, white));
    EXPECT_TRUE(has_text(s, 9, 48, "2N4416:", bright_white, white));
    // The number and its colon fill columns 48 to 54, so the row ends there without a replacement
    // mark.
    EXPECT_EQ(s.row_trimmed(9).size(), 54U);
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(has_text(s, 11, 18, "Package Type----------> ", yellow, white));
    // The package name starts in column 42 and the values in column 41, where a number keeps a
    // place for its sign: " 6" but "-.1".
    EXPECT_TRUE(has_text(s, 11, 42, "TO-72", bright_white, white));
    EXPECT_TRUE(has_text(s, 12, 18, "IGSS (max)------------>", yellow, white));
    EXPECT_TRUE(has_text(s, 12, 41, "-.1 nanoamps", bright_white, white));
    EXPECT_TRUE(has_text(s, 13, 18, "Noise----------------->", yellow, white));
    EXPECT_TRUE(has_text(s, 13, 41, " 6 nanovolts/Hz", bright_white, white));
    EXPECT_TRUE(has_text(s, 14, 18, "Gain------------------>", yellow, white));
    EXPECT_TRUE(has_text(s, 14, 41, " 4500 micro mhos", bright_white, white));
    EXPECT_TRUE(has_text(s, 15, 18, "IDSS (max)------------>", yellow, white));
    EXPECT_TRUE(has_text(s, 15, 41, " 15 milliamps", bright_white, white));
    EXPECT_TRUE(has_text(s, 16, 18, "Databook Page--------->", yellow, white));
    EXPECT_TRUE(has_text(s, 16, 41, " 5 - 34 ", bright_white, white));
    // " 5 - 34 " starts in column 41; without its last blank it ends in column 47.
    EXPECT_EQ(s.row_trimmed(16).size(), 47U);
    // Row 17 is blank although the record has one more field, 1.25: that field is not shown.
    for (int row : {17, 18, 19, 20, 21, 23, 24}) EXPECT_TRUE(row_is_blank(s, row)) << row;
    EXPECT_TRUE(has_text(s, 22, 1, "Type any key to return to FET menu.", yellow, white));
}

// The prompt's editor overtypes as the PC's did; INS inserts for the rest
// of the line.
TEST_F(FetLookup, ThePromptOvertypesUntilInsert) {
    const console::Key left = console::Key::extended(console::scan_code::left);
    const console::Key insert = console::Key::extended(console::scan_code::insert);
    const console::Key backspace = console::Key::normal(console::key_code::backspace);
    const struct {
        const char* what;
        std::vector<console::Key> keys;  // after the typed text
        std::string_view typed;
    } cases[] = {
        {"overtyping", {left, left, console::Key::normal('1')}, "2N44X6"},
        {"backspace, two to the left, a character", {backspace, left, left, console::Key::normal('1')},
         "2N44X67"},
        {"INS, then inserting", {left, insert, console::Key::normal('1')}, "2N446"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ENTER picks the first menu item, the look-up by part number. The keys are queued by hand
        // here so that the editing keys can go in before the closing ENTER.
        services.press_enter();
        services.type(c.typed);
        for (const console::Key& key : c.keys) services.type(key);
        services.press_enter();
        EXPECT_EQ(run(), std::nullopt);
        const console::Screen& s = screen();
        EXPECT_TRUE(has_text(s, 9, 48, "2N4416:", bright_white, white)) << test_support::dump(s);
        EXPECT_TRUE(has_text(s, 16, 41, " 5 - 34 ", bright_white, white));
    }
}

// A value is shown with at most seven digits, so 1.23456789E+07 becomes 1.234568E+07. A section of
// -1 replaces the page with the supplemental sheet text.
TEST_F(FetLookup, ResultScreenShowsSignsPackageZeroAndSupplementalSheet) {
    look_up("KV39");
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    EXPECT_TRUE(has_text(s, 11, 42, "T0-39", bright_white, white));
    EXPECT_TRUE(has_text(s, 12, 41, "-2.5E-09 nanoamps"));
    EXPECT_TRUE(has_text(s, 13, 41, " 12.5 nanovolts/Hz"));
    EXPECT_TRUE(has_text(s, 14, 41, " 1.234568E+07 micro mhos"));
    EXPECT_TRUE(has_text(s, 15, 41, "-7 milliamps"));
    EXPECT_TRUE(has_text(s, 16, 41, "SUPPLEMENTAL DATA SHEET", bright_white, white));

    // Package code 0 leaves the line empty behind its label. Section 0 also gives the supplemental
    // sheet, even with a page of 12.
    dir.write("DATAMP", "1\r\nKV0,0,1,2,3,4,0,12,0\r\n");
    look_up("KV0");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screen().row_trimmed(11), std::string(17, ' ') + "Package Type---------->");
    EXPECT_TRUE(has_text(screen(), 16, 41, "SUPPLEMENTAL DATA SHEET"));
}

// The number of value lines depends on the application, from two for CR to five for DM, and the
// databook line follows directly behind them.
TEST_F(FetLookup, EveryApplicationShowsItsOwnLinesAndBanner) {
    dir.write("DATAMP", "0\r\n");
    dir.write("DATSWT", "1\r\nSW,1,30,5,10,-200,6,12,0\r\n");
    dir.write("DATCR", "1\r\nCR,1,-50,1.5,2,17,0\r\n");
    dir.write("DATDD", "1\r\nDD,1,-1,-35,3,5,0\r\n");
    dir.write("DATDMP", "1\r\nDM,1,-.05,8,1500,5,10,4,21,0\r\n");
    dir.write("DATOMX", "1\r\nMX,1,6000,.8,30,2,44,0\r\n");
    dir.write("DATVCR", "1\r\nVC,1,1000,-.2,1.5,-30,7,3,0\r\n");
    const struct {
        std::string_view part_number;
        int application;
        std::string_view banner_name;
        int banner_column;
        std::vector<std::string_view> lines;  ///< from column 18, rows 12 on
    } cases[] = {
        {"SW",
         2,
         "ANALOG SWITCHES",
         61,
         {"RDS (on)--------------> 30 Ohms", "Crss------------------> 5 picofarads",
          "Switching Time--------> 10 nanoseconds", "IGSS (max)------------>-200 picoamps",
          "Databook Page---------> 6 - 12"}},
        {"CR",
         3,
         "CURRENT REGULATORS",
         58,
         {"Limiting Voltage------>-50 Volts", "Regulator Current-----> 1.5 milliamps",
          "Databook Page---------> 2 - 17"}},
        {"DD",
         4,
         "DIODES",
         71,
         {"Reverse Current------->-1 picoamps", "Breakdown Voltage----->-35 volts",
          "Databook Page---------> 3 - 5"}},
        {"DM",
         5,
         "DUAL AMPLIFIERS",
         60,
         {"IGSS (max)------------>-.05 nanoamps", "Noise-----------------> 8 nanovolts/Hz",
          "Gain------------------> 1500 micro mhos", "IDSS (max)------------> 5 milliamps",
          "Offset----------------> 10 millivolts", "Databook Page---------> 4 - 21"}},
        {"MX",
         6,
         "OSCILLATORS/MIXERS",
         57,
         {"Gain------------------> 6000 micro mhos", "Crss------------------> .8 picofarads",
          "IDSS (max)------------> 30 milliamps", "Databook Page---------> 2 - 44"}},
        {"VC",
         7,
         "VOLTAGE CONTROLLED RESISTOR",
         50,
         {"RDS (on)--------------> 1000 Ohms", "IGSS (max)------------>-.2 nanoamps",
          "Crss------------------> 1.5 picofarads", "BVGSS----------------->-30 Volts",
          "Databook Page---------> 7 - 3"}},
    };
    for (const auto& c : cases) {
        look_up(c.part_number);
        EXPECT_EQ(run(), std::nullopt);
        const console::Screen& s = screen();
        EXPECT_TRUE(has_text(s, 2, c.banner_column, c.banner_name, bright_white, red)) << c.part_number;
        // The longest application name starts in column 50, and its banner has the left text one
        // column further left.
        EXPECT_TRUE(has_text(s, 2, c.application == 7 ? 5 : 6, "KORVANTEL:")) << c.part_number;
        EXPECT_TRUE(has_text(s, 11, 42, "TO-18")) << c.part_number;
        int row = 12;
        for (std::string_view line : c.lines) {
            EXPECT_EQ(s.row_trimmed(row), std::string(17, ' ') + std::string(line))
                << c.part_number << " row " << row;
            ++row;
        }
        // The blank row proves that the list of lines is complete and that the last field of the
        // record is not printed.
        EXPECT_TRUE(row_is_blank(s, row)) << c.part_number;
    }
}

// KCR10 now stands in both DATSWT and DATCR. The list of opened files shows that the search stops
// at DATSWT and never opens DATCR.
TEST_F(FetLookup, FirstFileInSearchOrderWins) {
    dir.write("DATSWT", "1\r\nKCR10,3,30,5,10,-200,6,12,0\r\n");
    look_up("KCR10");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 2, 61, "ANALOG SWITCHES"));
    EXPECT_EQ(services.opened_files, (std::vector<std::string>{"config.zvk", "DATAMP", "DATSWT"}));
}

// KCR10 is in DATCR, but DATSWT comes earlier in the search, so its fault ends the run before the
// number can be found.
TEST_F(FetLookup, DataFileErrorsArriveOnlyWhenTheSearchReachesTheFile) {
    std::filesystem::remove(dir.path() / "DATSWT");
    look_up("2N4416");
    EXPECT_EQ(fatal_error(), std::nullopt);  // found in DATAMP, shown normally
    EXPECT_TRUE(has_text(screen(), 9, 48, "2N4416:"));

    look_up("KCR10");
    EXPECT_EQ(fatal_error(), "File not found");

    // The count says 2 and one record follows; the search fails on reading the second.
    dir.write("DATSWT", "2\r\nSW,3,30,5,10,-200,6,12,0\r\n");
    look_up("KCR10");
    EXPECT_EQ(fatal_error(), "Input past end");
}

TEST_F(FetLookup, SearchingStepsAsTheScreenShowsThem) {
    fet_guide::FetGuide guide = fet_guide::program.start(console);
    console::Screen& s = console.screen();
    // The messages are placed relative to the cursor: from row 13, "Searching..." lands on row 15.
    s.locate(13, 1);
    const guide_common::LookupSteps steps = guide_common::lookup_steps(
        guide.console, guide.palette, fet_guide::guide_lookup.screens(guide.palette));
    steps.searching("KV1");
    EXPECT_TRUE(has_text(s, 15, 1, "Searching...", blink_white, white));
    // The blinking colour applies to that one text; what is written next is bright white again.
    EXPECT_EQ(s.foreground(), bright_white);
    steps.not_located("KV1");
    // "Searching..." takes columns 1 to 12, and the sentence continues in column 13 of the same
    // row.
    EXPECT_TRUE(has_text(s, 15, 13, "Sorry, that part number, KV1 was not located.", bright_white, white));
    EXPECT_EQ(s.cursor_row(), 16);

    // A number too long for the rest of the row starts the next one.
    s.locate(13, 1);
    steps.searching("X");
    steps.not_located(std::string(50, 'L'));
    EXPECT_TRUE(has_text(s, 15, 13, "Sorry, that part number, "));
    // The text before the number ends in column 37, so 50 characters would run to column 87. The
    // number moves to row 16 undivided.
    EXPECT_TRUE(has_text(s, 16, 1, std::string(50, 'L') + " was not located."));
}

}  // namespace
}  // namespace fet_test
