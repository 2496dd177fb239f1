// The cross reference as the look-up shows it.
#include <algorithm>
#include <string>
#include <vector>

#include "fet_fixture.hpp"

namespace fet_test {
namespace {

using test_support::has_text;
using test_support::row_is_blank;

// Checks what the guide shows when a typed number is absent from the data files and CHECK has to
// supply a replacement. The constructor writes the amplifiers and a CHECK file whose records hold
// the replacement first and the number looked up second. look_up() queues the keys, run() plays
// them, and the tests then read the final screen. The path under test is data files, CHECK, then
// the data files again with the replacement, which ends in a data sheet, a miss or a circle
// message. opened_files grows over the runs of one test, so counts of CHECK add up unless it is
// cleared.
class FetCrossReference : public FetTest {
protected:
    FetCrossReference() {
        // The name lengths matter: 3, 6 and 8 characters put the replacement mark at different
        // places on row 9. The seventh field of KJ3, -1, prints as SUPPLEMENTAL DATA SHEET, while
        // 3 and 8 in KV2N5457 print as 3 - 8.
        dir.write("DATAMP",
                  "3\r\nKJ3,7,-1,5,6000,10,-1,0,0\r\nKV2N5457,7,-1,5,6000,10,3,8,0\r\nKV2N54,7,-1,5,6000,10,"
                  "3,9,0\r\n");
        // The leading 10 must equal the number of records, and LASTONE must stay the tenth. A
        // record added behind it with the count raised to 11 would make LASTONE comparable and
        // break the miss test.
        dir.write("CHECK",
                  "10\r\n"
                  "\"KJ3\",\"2SK30\"\r\n"
                  "KJ3,2SK11\r\n"
                  "KV2N5457,2SK508A\r\n"
                  "KV2N54,2SK40\r\n"
                  "KJ3,2SK12\r\n"
                  "KV2N5457,2SK12\r\n"  // a later record for the same number never decides
                  "MISSING,TYPO\r\n"
                  "KJ3,2sk99\r\n"          // small letters can never match
                  "\"KJ3\",\"2SK 5\"\r\n"  // nor can a blank
                  "KJ3,LASTONE\r\n");      // record N is never compared
    }
};

TEST_F(FetCrossReference, HitShowsTheReplacementWithTheApproximateMark) {
    console::Screen at_second_search;
    // DATAMP is opened first for 2SK30 and again for KJ3 after CHECK has matched. The copy taken
    // at the second opening keeps the interim messages, which the data sheet has replaced by the
    // end of the run.
    capture_on_open("DATAMP", at_second_search, 2);
    look_up("2sk30");
    EXPECT_EQ(run(), std::nullopt);

    const console::Screen& during = at_second_search;
    EXPECT_TRUE(has_text(during, 2, 27, "KORVANTEL:  The Source for FETs", bright_white, red));
    EXPECT_TRUE(row_is_blank(during, 7));
    EXPECT_TRUE(row_is_blank(during, 8));
    EXPECT_TRUE(has_text(during, 9, 1, "Checking the cross reference...", bright_white, white));
    EXPECT_TRUE(row_is_blank(during, 10));
    EXPECT_TRUE(row_is_blank(during, 11));
    EXPECT_TRUE(has_text(during, 12, 1, "Searching...", blink_white, white));

    const console::Screen& s = screen();
    EXPECT_TRUE(has_text(s, 2, 66, "AMPLIFIERS"));
    EXPECT_TRUE(has_text(s, 9, 48, "KJ3:", bright_white, white));
    // "KJ3:" fills columns 48 to 51, so the 26 characters of the mark stand in columns 52 to 77
    // and still fit the row.
    EXPECT_TRUE(has_text(s, 9, 52, " (Approximate Replacement)", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 10));
    EXPECT_TRUE(row_is_blank(s, 11));
    // With the mark the sheet starts on row 12, one row lower than after a direct look-up.
    EXPECT_TRUE(has_text(s, 12, 18, "Package Type----------> TO-92"));
    EXPECT_TRUE(has_text(s, 17, 18, "Databook Page--------->SUPPLEMENTAL DATA SHEET"));
    EXPECT_TRUE(has_text(s, 22, 1, "Type any key to return to FET menu."));
}

// "KV2N5457:" ends in column 56, so the mark would need columns 57 to 82. It moves to row 10 as a
// whole, with its leading blank, and the sheet starts on row 13.
TEST_F(FetCrossReference, MarkOfALongPartNumberStartsRowTen) {
    look_up("2SK508A");
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    EXPECT_EQ(s.row_trimmed(9), std::string(14, ' ') + "Here is the data for part number KV2N5457:");
    EXPECT_TRUE(has_text(s, 10, 1, " (Approximate Replacement)", bright_white, white));
    EXPECT_TRUE(row_is_blank(s, 11));
    EXPECT_TRUE(row_is_blank(s, 12));
    EXPECT_TRUE(has_text(s, 13, 18, "Package Type----------> TO-92"));
    EXPECT_TRUE(has_text(s, 18, 18, "Databook Page---------> 3 - 8 "));
}

// "KV2N54:" ends in column 54 and the mark fills columns 55 to 80 exactly. The full row has the
// same effect on the layout as a wrapped mark: the sheet starts on row 13, with three blank rows
// above it instead of two.
TEST_F(FetCrossReference, MarkEndingInColumnEightyLeavesRowTenEmpty) {
    look_up("2SK40");
    EXPECT_EQ(run(), std::nullopt);
    const console::Screen& s = screen();
    EXPECT_TRUE(has_text(s, 9, 48, "KV2N54: (Approximate Replacement)"));
    EXPECT_EQ(s.row_text(9).back(), ')');
    for (int row = 10; row <= 12; ++row) EXPECT_TRUE(row_is_blank(s, row)) << row;
    EXPECT_TRUE(has_text(s, 13, 18, "Package Type----------> TO-92"));
}

// Comparing the whole trimmed row 9 proves that nothing follows the colon. 2SK11 and 2SK12 both
// lead to KJ3, yet only the latter gets the mark, so the typed number decides and not the
// replacement.
TEST_F(FetCrossReference, HitOutsideTheRangeAndDirectLookUpsShowNoMark) {
    look_up("2SK11");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screen().row_trimmed(9), std::string(14, ' ') + "Here is the data for part number KJ3:");
    EXPECT_TRUE(has_text(screen(), 11, 18, "Package Type----------> TO-92"));

    // A direct look-up after one that went through the cross reference.
    look_up("2SK30");
    // The key leaves the data sheet of 2SK30, so KJ3 is looked up in the same run and would show a
    // mark left over from the first look-up.
    services.type("k");
    look_up("KJ3");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screen().row_trimmed(9), std::string(14, ' ') + "Here is the data for part number KJ3:");
    // One reading for 2SK11 and one for 2SK30; KJ3 stands in DATAMP and needs none.
    EXPECT_EQ(std::count(services.opened_files.begin(), services.opened_files.end(), "CHECK"), 2);
}

// 2SK12 stands in two records, first with KJ3 and later with KV2N5457. The search stops at the
// first.
TEST_F(FetCrossReference, FirstMatchingRecordDecides) {
    look_up("2SK12");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 9, 48, "KJ3: (Approximate Replacement)"));
}

// The advice stays on row 12 while the whole sentence is shorter than 80 characters. It takes 68
// plus the number: 11 characters give 79 and stay, 12 give 80 and send "Please check the spelling"
// to row 13. The message shows the number as searched for, in capitals and without blanks, which
// is why the records 2sk99 and "2SK 5" cannot match.
TEST_F(FetCrossReference, MissMessageTakesTwoLines) {
    const struct {
        std::string_view typed;
        std::vector<std::string_view> rows;  ///< rows 12 and 13
    } cases[] = {
        {"2sk99",
         {"This part 2SK99 is not in the cross reference.  Please check the spelling", "and try again."}},
        {"LASTONE",  // stands only in record N
         {"This part LASTONE is not in the cross reference.  Please check the spelling", "and try again."}},
        {"ABCDEFGHIJK",  // 11 characters: the first row is full
         {"This part ABCDEFGHIJK is not in the cross reference.  Please check the spelling",
          "and try again."}},
        {"ABCDEFGHIJKL",
         {"This part ABCDEFGHIJKL is not in the cross reference.",
          "Please check the spelling and try again."}},
        {"2SK 5",
         {"This part 2SK5 is not in the cross reference.  Please check the spelling", "and try again."}},
    };
    for (const auto& c : cases) {
        // No key follows the look-up, so the run ends with the message still on the screen.
        look_up(c.typed);
        EXPECT_EQ(run(), std::nullopt);
        const console::Screen& s = screen();
        EXPECT_TRUE(has_text(s, 9, 1, "Checking the cross reference...")) << c.typed;
        EXPECT_TRUE(row_is_blank(s, 10)) << c.typed;
        EXPECT_TRUE(row_is_blank(s, 11)) << c.typed;
        EXPECT_EQ(s.row_trimmed(12), c.rows[0]) << c.typed;
        EXPECT_TRUE(has_text(s, 12, 1, c.rows[0], bright_white, white)) << c.typed;
        EXPECT_EQ(s.row_trimmed(13), c.rows[1]) << c.typed;
        for (int row = 14; row <= 17; ++row) EXPECT_TRUE(row_is_blank(s, row)) << c.typed << " row " << row;
        EXPECT_TRUE(has_text(s, 18, 1, "Type any key to continue", yellow, white)) << c.typed;
        // The prompt has 24 characters, so nothing else stands on its row.
        EXPECT_EQ(s.row_trimmed(18).size(), 24U);
    }
}

TEST_F(FetCrossReference, MissEndsAtTheMenuAfterAKey) {
    look_up("NOSUCH");
    services.type("z");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 12, 32, "F E T   M E N U"));
    EXPECT_TRUE(has_text(screen(), 14, 18, "--->"));
}

// TYPO leads to MISSING, which no data file holds, so MISSING is itself looked for in CHECK. That
// second reading finds nothing and ends the search.
TEST_F(FetCrossReference, ReplacementMissingFromTheDataFilesIsCheckedAgain) {
    look_up("TYPO");
    EXPECT_EQ(run(), std::nullopt);
    // The message names the replacement, not the typed number.
    EXPECT_TRUE(has_text(screen(), 12, 1, "This part MISSING is not in the cross reference."));
    EXPECT_EQ(std::count(services.opened_files.begin(), services.opened_files.end(), "CHECK"), 2);
}

// A replacement that was already tried ends the search with the circle message. For ENTRY the
// chain runs RING1, RING2, RING1: the third reading meets a tried number, and the message names
// ENTRY, not RING1. The last record of each file is filler, because it is never compared. This
// sentence takes 70 characters plus the number, so the advice moves down from 10 characters on.
TEST_F(FetCrossReference, ChainLeadingBackToATriedNumberEndsWithATrueSentence) {
    const struct {
        const char* what;
        std::string_view check;
        std::string_view typed;
        std::vector<std::string_view> rows;  ///< rows 12 and 13
        // One reading for each number tried: GONE1, GONE2 and MISSING make 3.
        int check_reads;
    } cases[] = {
        {"two records naming each other",
         "3\r\nX2,X1\r\nX1,X2\r\nZ,Z\r\n",
         "x1",
         {"The cross reference for X1 leads in a circle.  Please check the spelling", "and try again."},
         2},
        {"a record naming itself",
         "2\r\nSELF7,SELF7\r\nZ,Z\r\n",
         "SELF7",
         {"The cross reference for SELF7 leads in a circle.  Please check the spelling", "and try again."},
         1},
        {"three records in a ring",
         "4\r\nLOOPB,LOOPA\r\nLOOPC,LOOPB\r\nLOOPA,LOOPC\r\nX,Y\r\n",
         "LOOPA",
         {"The cross reference for LOOPA leads in a circle.  Please check the spelling", "and try again."},
         3},
        {"a chain into a ring behind the typed number",
         "4\r\nRING1,ENTRY\r\nRING2,RING1\r\nRING1,RING2\r\nX,Y\r\n",
         "ENTRY",
         {"The cross reference for ENTRY leads in a circle.  Please check the spelling", "and try again."},
         3},
        {"a long number: the advice moves to the next row",
         "3\r\nABCDEFGHIJ,ABCDEFGHIJ\r\nZ,Z\r\n",
         "ABCDEFGHIJ",
         {"The cross reference for ABCDEFGHIJ leads in a circle.",
          "Please check the spelling and try again."},
         1},
        {"a chain without a circle ends as before",
         "3\r\nGONE2,GONE1\r\nMISSING,GONE2\r\nZ,Z\r\n",
         "GONE1",
         {"This part MISSING is not in the cross reference.  Please check the spelling", "and try again."},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the readings of the earlier cases would be counted too.
        services.opened_files.clear();
        dir.write("CHECK", c.check);
        look_up(c.typed);
        EXPECT_EQ(run(), std::nullopt);
        const console::Screen& s = screen();
        EXPECT_TRUE(has_text(s, 2, 27, "KORVANTEL:  The Source for FETs", bright_white, red));
        EXPECT_TRUE(row_is_blank(s, 7));
        EXPECT_TRUE(row_is_blank(s, 8));
        EXPECT_TRUE(has_text(s, 9, 1, "Checking the cross reference...", bright_white, white));
        EXPECT_TRUE(row_is_blank(s, 10));
        EXPECT_TRUE(row_is_blank(s, 11));
        EXPECT_EQ(s.row_trimmed(12), c.rows[0]);
        EXPECT_TRUE(has_text(s, 12, 1, c.rows[0], bright_white, white));
        EXPECT_EQ(s.row_trimmed(13), c.rows[1]);
        EXPECT_TRUE(has_text(s, 13, 1, c.rows[1], bright_white, white));
        for (int row = 14; row <= 17; ++row) EXPECT_TRUE(row_is_blank(s, row)) << "row " << row;
        EXPECT_TRUE(has_text(s, 18, 1, "Type any key to continue", yellow, white));
        EXPECT_EQ(s.row_trimmed(18).size(), 24U);
        EXPECT_EQ(std::count(services.opened_files.begin(), services.opened_files.end(), "CHECK"),
                  c.check_reads);
    }

    // A key after it leads back to the menu, as after a miss.
    dir.write("CHECK", "3\r\nX2,X1\r\nX1,X2\r\nZ,Z\r\n");
    look_up("X1");
    services.type("z");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(has_text(screen(), 12, 32, "F E T   M E N U"));
}

// KJ3 is found in DATAMP, so the missing CHECK goes unnoticed; 2SK30 is not, and the same gap
// becomes fatal.
TEST_F(FetCrossReference, FileErrorsArriveOnlyForNumbersTheDataFilesLack) {
    std::filesystem::remove(dir.path() / "CHECK");
    look_up("KJ3");
    EXPECT_EQ(fatal_error(), std::nullopt);
    look_up("2SK30");
    EXPECT_EQ(fatal_error(), "File not found");

    // The count promises three records and none follow, so the first read fails.
    dir.write("CHECK", "3\r\n");
    look_up("2SK30");
    EXPECT_EQ(fatal_error(), "Input past end");
}

}  // namespace
}  // namespace fet_test
