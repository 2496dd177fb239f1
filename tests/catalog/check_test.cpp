// datalith-catalog check: each kind of problem on a small diskette made to
// hold it, and the shipped diskette without errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/diskette_check.hpp"
#include "catalog_run.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"
#include "test_names.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;
using namespace std::string_view_literals;

/// The check's lines with the directory taken off the paths.
std::vector<std::string> check_lines(const test_support::TempDir& dir, int* status = nullptr) {
    // Giving the directory as the one argument makes the check compare the files with each other
    // as well, so the lines can name a file the test did not touch.
    auto output = run_command("check", {dir.path().string()});
    if (status != nullptr) *status = output.status;
    // Problems go to standard error even when they are only warnings and the status is 0; standard
    // output must stay empty for the callers of this helper.
    EXPECT_EQ(output.out, "");
    std::vector<std::string> lines;
    // The slash belongs to the prefix: without it the lines would come back as "/CHECK:3:10: ..."
    // and match none of the expected texts.
    const std::string prefix = dir.path().string() + "/";
    for (auto line : lines_of(output.err)) {
        // A line without the directory fails the test here but is still returned, so the caller's
        // own comparison shows it too.
        EXPECT_TRUE(line.starts_with(prefix)) << line;
        // The guard keeps the erase from cutting the front off a line that does not start with the
        // directory.
        if (line.starts_with(prefix)) line.erase(0, prefix.size());
        lines.push_back(line);
    }
    return lines;
}

TEST(CatalogCheck, CleanDisketteHasOnlyTheUncomparedLastRecordWarning) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    // The start value -1 is no status the check is expected to give, so a status that was not
    // filled in cannot pass for the 0 expected below.
    int status = -1;
    EXPECT_EQ(check_lines(dir, &status),
              (std::vector<std::string>{
                  "CHECK:3:10: warning: \"2SK49\" is never compared: only records 1 to N - 1 are (N = 2)"}));
    EXPECT_EQ(status, 0);
}

// One fault and the line it must give. The fault is made by replacing or removing a single file of
// the clean diskette, so the rest of the diskette supplies the records that the comparisons
// between files need.
struct ProblemCase {
    // Serves twice: as text in failure messages and, through case_name, as the name of the
    // generated test. GoogleTest needs these names to be unique within the suite, so two cases
    // must not share a text.
    const char* what;
    const char* file;
    // A string_view keeps its length, which the title picture cases need: they hold zero bytes and
    // are written with the sv suffix, because a conversion from a plain literal would stop at the
    // first zero. The text "<missing>" stands for removing the file.
    std::string_view content;  ///< replaces the clean file
    // One whole line of the report without the directory. It is compared for equality, so the
    // wording, line and column all count.
    const char* expected;
    // Chooses the exit status: true expects 1, false expects 0, since warnings alone do not make
    // the check fail.
    bool error;
};

// The fixture holds no state; TEST_P needs a class that carries the parameter type.
class CatalogCheckProblems : public ::testing::TestWithParam<ProblemCase> {};

// Looks for one expected line among all that are reported. Other lines are allowed because a
// changed file can cause more than one message, and the clean diskette's own CHECK warning is
// usually there as well.
TEST_P(CatalogCheckProblems, ReportsTheProblemAtItsLineAndColumn) {
    const ProblemCase& c = GetParam();
    test_support::TempDir dir;
    // The clean files have to be written first; the case then overwrites or removes one of them.
    // The other way round the clean content would replace the fault.
    catalog_test::write_clean_diskette(dir);
    // The comparison is by content, not by pointer, because content is a string_view. An empty
    // content would therefore be a different case: a file that exists and holds nothing.
    if (c.content == "<missing>") {
        std::filesystem::remove(dir.path() / c.file);
    } else {
        dir.write(c.file, c.content);
    }
    int status = -1;
    auto lines = check_lines(dir, &status);
    // Gathered only for the failure message, so that a changed wording can be seen next to the
    // expected one.
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end())
        << c.what << ": expected line\n  " << c.expected << "\ngot\n"
        << all;
    // For the warning cases this also proves that no other file reports an error, as one error
    // anywhere would make the status 1.
    EXPECT_EQ(status, c.error ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, CatalogCheckProblems,
    ::testing::Values(
        ProblemCase{
            "fewer records than counted", "DATAMP", "3\r\n\"2N4416\",5,-0.1,6,4500,15,2,32,1.15\r\n",
            "DATAMP:3:1: error: the file ends in record 2 of 3 (the guides stop with \"Input past end\")",
            true},
        ProblemCase{"items after the counted records", "DATCR", "0\r\n\"1N5283\",1,100,0.22,4,2,0.95\r\n",
                    "DATCR:2:1: warning: items after the last counted record are never read", false},
        ProblemCase{"a number that is not one", "DATSWT", "1\r\n\"2N4391\",1,30,abc,20,100,3,12,1.6\r\n",
                    "DATSWT:2:15: error: crss \"abc\" is not a number (the guides read 0)", true},
        ProblemCase{"a number with a tail", "DATSWT", "1\r\n\"2N4391\",1,30,7x,20,100,3,12,1.6\r\n",
                    "DATSWT:2:15: error: crss \"7x\" is not a number (the guides read 7)", true},
        ProblemCase{"package code beyond the table", "DATDD", "1\r\n\"KVF6001\",16,1,45,4,20,2.1\r\n",
                    "DATDD:2:11: error: package code 16 is not a whole number from 0 to 15", true},
        ProblemCase{"a package code in the file's own form", "DATDD",
                    "1\r\n\"KVF6001\",2.50,1,45,4,20,2.1\r\n",
                    "DATDD:2:11: error: package code 2.50 is not a whole number from 0 to 15", true},
        ProblemCase{"an empty DYNAVOLT package name", "DATA1",
                    "1\r\n\"DVT8N06\",23,60,40,8,0.3,2,10,0.85\r\n",
                    "DATA1:2:11: warning: package code 23 has no package name", false},
        ProblemCase{
            "small letters in a part number", "DATOMX", "1\r\n\"2n3823\",5,3500,2,20,2,18,2.45\r\n",
            "DATOMX:2:1: error: the part number \"2n3823\" holds small letters or blanks and can never be "
            "found (typed numbers are raised to capitals and lose their blanks)",
            true},
        ProblemCase{
            "control bytes of a part number are shown escaped", "DATOMX",
            "1\r\n\"\x1b]0;x\x07\",5,3500,2,20,2,18,2.45\r\n",
            "DATOMX:2:1: error: the part number \"\\x1B]0;x\\x07\" holds the control byte \\x1B, which cannot "
            "be typed at the guides' prompt, so it can never be found",
            true},
        ProblemCase{
            "a duplicate in one file", "DATDMP",
            "2\r\n\"2N3954\",4,-0.05,15,1000,5,5,5,2,6.4\r\n\"2N3954\",4,-0.05,15,1000,5,9,5,2,6.4\r\n",
            "DATDMP:3:1: warning: \"2N3954\" is hidden by line 2, which the look-up finds first", false},
        ProblemCase{"a number beyond single precision", "DATCR", "1\r\n\"1N5283\",1,1e40,0.22,4,2,0.95\r\n",
                    "DATCR:2:12: error: limiting_voltage \"1e40\" is beyond single precision (the guides hold at "
                    "most 3.402823E+38)",
                    true},
        ProblemCase{"a control byte in a replacement", "XREF", "1\r\n\"XPF111\",\"DVT8N06\x01\"\r\n",
                    "XREF:2:10: error: the replacement \"DVT8N06\\x01\" holds a control byte", true},
        ProblemCase{"a replacement that no file holds", "CHECK",
                    "2\r\n\"2N9999\",\"2SK19\"\r\n\"X\",\"Y\"\r\n",
                    "CHECK:2:1: error: the replacement \"2N9999\" is in no data file of the guide", true},
        ProblemCase{"a DYNAVOLT replacement only in a category file", "XREF", "1\r\n\"XPF111\",\"DVX1\"\r\n",
                    "XREF:2:10: error: the replacement \"DVX1\" is in no data file of the guide", true},
        ProblemCase{
            "a cross reference that ends early", "XREF", "3\r\n\"XPF111\",\"DVT8N06\"\r\n",
            "XREF:3:1: error: the file ends in record 2 of 2 (the guides stop with \"Input past end\")",
            true},
        ProblemCase{
            "a category device missing from DATA1", "DATA2",
            "1\r\n\"DVT9N10\",2,100,75,9.2,0.3,2,14,1.35\r\n",
            "DATA2:2:1: warning: \"DVT9N10\" is not in DATA1, so the look-up by part number never finds it",
            false},
        ProblemCase{
            "a record count that is not whole", "DATCR", "0.5\r\n",
            "DATCR:1:1: warning: the record count 0.5 is not a whole number (the guides read 0 records)",
            false},
        ProblemCase{
            "a gate current of the other polarity", "DATAMP", "1\r\n\"2N4416\",5,0.1,6,4500,15,2,32,1.15\r\n",
            "DATAMP:2:12: warning: igss_max 0.1 has the sign of the other polarity (the record's other "
            "values make it an N-channel device)",
            false},
        ProblemCase{"a quantity that must be above 0", "DATCR", "1\r\n\"1N5283\",7,0,0.22,4,2,0.95\r\n",
                    "DATCR:2:12: warning: limiting_voltage 0 is not above 0", false},
        ProblemCase{"a breakdown voltage of 0", "DATA1", "1\r\n\"DVT8N06\",2,0,40,8,0.3,2,10,0.85\r\n",
                    "DATA1:2:13: warning: bvdss is 0, which carries no polarity (N-channel: positive, "
                    "P-channel: the opposite)",
                    false},
        ProblemCase{
            "a section the result tables cannot show", "DATCR", "1\r\n\"1N5283\",7,100,0.22,12,2,0.95\r\n",
            "DATCR:2:21: warning: section 12 is not a whole number up to 9 (the result tables show %)",
            false},
        ProblemCase{
            "a value too wide for its result table column", "DATCR",
            "1\r\n\"1N5283\",7,1000,0.22,4,2,0.95\r\n",
            "DATCR:2:12: warning: limiting_voltage 1000 is too wide for its result table column (\"###\" "
            "shows \"%1000\")",
            false},
        ProblemCase{
            "a value too wide for the mask its row chooses", "DATA1",
            "1\r\n\"DVT8N06\",2,60,40,8,12345,2,10,0.85\r\n",
            "DATA1:2:21: warning: rds_on 12345 is too wide for its result table column (\"####\" shows "
            "\"%12345\")",
            false},
        ProblemCase{
            "a page of 0", "DATDD", "1\r\n\"KVF6001\",2,1,45,4,0,2.1\r\n",
            "DATDD:2:20: warning: page 0 is not a whole number from 1 to 999 (the result tables show it "
            "wrongly)",
            false},
        ProblemCase{
            "a quad array part with a current and no on-resistance", "DATA8",
            "1\r\n\"DVQ1\",8,60,1,0,0,0,8,4,2.4\r\n",
            "DATA8:2:13: warning: id_max_n and rds_on_n are not both 0 or both given (a part the device "
            "lacks holds 0 in both)",
            false},
        ProblemCase{"a P-channel quad array with a positive breakdown voltage", "DATA8",
                    "1\r\n\"DVQ2\",8,60,0,0,-0.5,2,8,4,2.4\r\n",
                    "DATA8:2:10: warning: bvdss is not negative for a device of P-channel parts only", false},
        ProblemCase{"a quad array without parts", "DATA8", "1\r\n\"DVQ3\",8,60,0,0,0,0,8,4,2.4\r\n",
                    "DATA8:2:13: warning: id_max_n and id_max_p are both 0: the device has no part", false},
        ProblemCase{
            "a quad array that is also a single device", "DATA8",
            "1\r\n\"DVT8N06\",8,60,1,0.8,0,0,8,4,2.4\r\n",
            "DATA1:2:1: warning: \"DVT8N06\" is also in DATA8, which the look-up reads first, so this "
            "record is never shown by number",
            false},
        ProblemCase{
            "a supplemental device in section 0", "DATA1", "1\r\n\"DVT8N06\",2,60,40,8,0.3,0,10,0.85\r\n",
            "DATA1:2:25: warning: section 0 makes the data sheet say SUPPLEMENTAL DATA SHEET while the "
            "result tables show the number; a supplemental sheet is section -1",
            false},
        ProblemCase{
            "a supplemental sheet of two kinds of device", "DATOMX",
            "1\r\n\"KVF4002\",7,4500,0.8,15,-1,1,0.5\r\n",
            "DATOMX:2:28: warning: supplemental sheet 1 is also that of \"KVF1001\" (DATAMP line 3), a "
            "device of other files; a sheet documents one kind of device",
            false},
        ProblemCase{
            "one device with two data sheets", "DATOMX", "1\r\n\"2N4416\",5,4500,0.8,15,2,33,1.15\r\n",
            "DATOMX:2:26: warning: page 33 differs from 32 of the same device in DATAMP line 2", false},
        ProblemCase{"a category device that differs from DATA1", "DATA2",
                    "1\r\n\"DVT8N06\",2,60,45,8,0.3,2,10,0.85\r\n",
                    "DATA2:2:16: warning: pd_max 45 differs from 40 of the same device in DATA1 line 2",
                    false},
        ProblemCase{"a device of its category missing from the category file", "DATA2", "0\r\n",
                    "DATA1:2:1: warning: \"DVT8N06\" belongs in DATA2 but is not there, so the search of its "
                    "category never finds it",
                    false},
        ProblemCase{"a device in the file of another category", "DATA4",
                    "1\r\n\"DVT8N06\",2,60,40,8,0.3,2,10,0.85\r\n",
                    "DATA4:2:1: warning: \"DVT8N06\" is not of the category of DATA4", false},
        ProblemCase{
            "a device on the split between categories", "DATA1",
            "1\r\n\"DVT8N06\",2,60,10,8,0.3,2,10,0.85\r\n",
            "DATA1:2:1: warning: \"DVT8N06\" belongs to none of the files DATA2 to DATA5 (a value on the "
            "split between them)",
            false},
        ProblemCase{"a missing data file", "DATVCR", "<missing>", "DATVCR: error: the file is missing", true},
        ProblemCase{"a title picture without its mark", "SCRN1", "\x01\x00\x00\x00\x00\x00\x40"sv,
                    "SCRN1: error: the first byte is not the image mark 0xFD (\"Bad file mode\")", true},
        ProblemCase{
            "a title picture shorter than its header says", "SCRN1", "\xFD\x00\x00\x00\x00\x10\x00zz"sv,
            "SCRN1: error: the header announces 16 image bytes but the file holds 2 (\"Input past end\")",
            true}),
    [](const auto& info) { return test_support::case_name(info.param.what); });

// A record line with an item too few or too many is one error, and the
// lines behind it are read on their own: one fault, one error.
TEST(CatalogCheck, ALineWithTheWrongNumberOfItemsIsOneError) {
    // line3 is the second of four records and the only faulty one, so the lines before and behind
    // it show whether the check finds its way back into step.
    struct Case {
        const char* what;
        const char* line3;
        const char* expected;
    };
    // A missing item is reported at the start of the line, an extra one at the place of the tenth
    // item. In the second case 1.85 ends at column 35, a comma follows, and the surplus 7 is at
    // column 37. In the third, the blank in "-0.1 15" parts two numbers, which moves the last
    // value, 1.85, into tenth place at column 35.
    const Case cases[] = {
        {"an item missing", "\"2N3685\",5,-0.1,15,1500,3,2,10\r\n",
         "DATAMP:3:1: error: line 3 holds 8 items, 9 expected; the guides read the records behind it out of "
         "step; and 1 reference and 1 error that follow from it"},
        {"an item too many", "\"2N3685\",5,-0.1,15,1500,3,2,10,1.85,7\r\n",
         "DATAMP:3:37: error: line 3 holds 10 items, 9 expected; the guides read the records behind it out "
         "of step"},
        // A number ends at a blank, as the guides read it.
        {"numbers parted by a blank", "\"2N3685\",5,-0.1 15,15,1500,3,2,10,1.85\r\n",
         "DATAMP:3:35: error: line 3 holds 10 items, 9 expected; the guides read the records behind it out "
         "of step"},
    };
    for (const Case& c : cases) {
        test_support::TempDir dir;
        catalog_test::write_clean_diskette(dir);
        // The count of 4 agrees with the four lines, so the wrong number of items is the only
        // fault inside the file. With one item missing, the records hold 35 items where 36 are
        // needed; read as one stream they run out in the last record, which is the further error
        // that the first case counts.
        dir.write("DATAMP", std::string("4\r\n\"2N3684\",5,-0.1,15,2000,7.5,2,10,1.85\r\n") + c.line3 +
                                "\"2N3686\",5,-0.1,15,1000,1.2,2,10,1.85\r\n"
                                "\"2N3687\",5,-0.1,15,500,0.5,2,10,1.85\r\n");
        int status = -1;
        auto lines = check_lines(dir, &status);
        std::vector<std::string> datamp;
        // Only this file's lines are compared. The new content no longer holds 2N4416, which CHECK
        // names as a replacement, and CHECK has its usual warning, so lines about other files can
        // be there too.
        for (const auto& line : lines) {
            if (line.starts_with("DATAMP:")) datamp.push_back(line);
        }
        EXPECT_EQ(datamp, std::vector<std::string>{c.expected}) << c.what;
        EXPECT_EQ(status, 1) << c.what;
    }
}

// Messages name the guides' record where it is not the line's.
TEST(CatalogCheck, NamesTheGuidesRecordWhereItDiffersFromTheLine) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    dir.write("DATCR", "2\r\n\r\n\"1N5283\",1,100,0.22,4,2\r\n\"1N5284\",1,100,0.22,4,2,0.95\r\n");
    auto lines = check_lines(dir);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "DATCR:3:1: error: line 3 holds 6 items, 7 expected (the guides read it as record 1); "
                  "the guides read the records behind it out of step; and 1 error that follows from it"),
        lines.end());
    // The next line is read on its own, and named as the guides read it.
    dir.write("DATCR", "2\r\n\"1N5283\",1,100,0.22,4,2\r\n\"1N5284\",1,100,x,4,2,0.95\r\n");
    lines = check_lines(dir);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "DATCR:3:16: error: regulator_current \"x\" is not a number (the guides read 0) (the "
                        "guides read it as part of record 1)"),
              lines.end());
}

// The shipped cross references end with a repeat of their first record, so
// that the count is the records held: the record never read loses nothing.
TEST(CatalogCheck, AnUncomparedRepeatOfAComparedRecordIsSound) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    // With N = 2 only record 1 is compared, just as on the clean diskette, but here record 2 has
    // the same two items. The warning about an uncompared record must therefore stay away, and the
    // list is expected to be empty.
    dir.write("CHECK", "2\r\n\"2N4416\",\"2SK19\"\r\n\"2N4416\",\"2SK19\"\r\n");
    int status = -1;
    EXPECT_EQ(check_lines(dir, &status), std::vector<std::string>{});
    EXPECT_EQ(status, 0);
}

// What follows from an error is folded under it: one error that names
// the cause and counts the rest, which --verbose lists behind it.
TEST(CatalogCheck, ProblemsThatFollowFromAnErrorAreFoldedUnderIt) {
    // error is the one error line of the plain run; notes are the lines that --verbose adds, in
    // the order printed. Both are without the directory. The number of notes agrees with the
    // counts in the error line, so a changed count needs a changed list.
    struct Case {
        const char* what;
        const char* file;
        std::string_view content;
        const char* error;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"a missing file", "DATAMP", "<missing>",
         "DATAMP: error: the file is missing; and 1 reference that follows from it",
         {"CHECK:2:1: note: the replacement \"2N4416\" is in no data file of the guide (follows from the error "
          "above)"}},
        // The replacement's record is the one the file ends in.
        {"a file that ends early", "DATAMP", "2\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n\"2N4416\",5,-0.1",
         "DATAMP:3:16: error: the file ends in record 2 of 2 (the guides stop with \"Input past end\"); and 1 "
         "reference that follows from it",
         {"CHECK:2:1: note: the replacement \"2N4416\" is in no data file of the guide (follows from the error "
          "above)"}},
        // An item missing from the replacement's record: the record is not
        // read, and the file ends early behind it.
        {"an item missing", "DATAMP",
         "2\r\n\"2N4416\",5,-0.1,6,4500,15,2,32\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n",
         "DATAMP:2:1: error: line 2 holds 8 items, 9 expected; the guides read the records behind it out of step; "
         "and 1 reference and 1 error that follow from it",
         {"CHECK:2:1: note: the replacement \"2N4416\" is in no data file of the guide (follows from the error "
          "above)",
          "DATAMP:4:1: note: the file ends in record 2 of 2 (the guides stop with \"Input past end\") (follows "
          "from the error above)"}},
        // The complete file missing: its devices are missed in the others too.
        {"a missing complete file", "DATA1", "<missing>",
         "DATA1: error: the file is missing; and 1 reference and 1 warning that follow from it",
         {"DATA2:2:1: note: \"DVT8N06\" is not in DATA1, so the look-up by part number never finds it (follows "
          "from the error above)",
          "XREF:2:10: note: the replacement \"DVT8N06\" is in no data file of the guide (follows from the error "
          "above)"}},
    };
    for (const Case& c : cases) {
        test_support::TempDir dir;
        catalog_test::write_clean_diskette(dir);
        // The same convention as in the problem cases above: the marker removes the file, other
        // text replaces it.
        if (c.content == "<missing>") {
            std::filesystem::remove(dir.path() / c.file);
        } else {
            dir.write(c.file, c.content);
        }
        int status = -1;
        std::vector<std::string> errors;
        for (const auto& line : check_lines(dir, &status)) {
            // Warnings are left out because some are unrelated to the fault, such as the one about
            // the last record of CHECK.
            if (line.find(": error: ") != std::string::npos) errors.push_back(line);
        }
        // Without the folding, the reference in CHECK or XREF would be listed here as a second
        // error.
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.what;
        EXPECT_EQ(status, 1) << c.what;
        // A second run on the same files, as the notes are wanted only from --verbose. The helper
        // is not used because the raw text, with its directories, is needed below.
        auto verbose = run_command("check", {dir.path().string(), "--verbose"});
        std::vector<std::string> notes;
        for (auto line : lines_of(verbose.err)) {
            if (line.find(": note: ") == std::string::npos) continue;
            // The one character more than the path is the slash between directory and file name.
            line.erase(0, dir.path().string().size() + 1);
            notes.push_back(line);
        }
        EXPECT_EQ(notes, c.notes) << c.what;
        // The notes come right behind their error.
        const std::string all = verbose.err;
        // Protects front(), which is undefined on an empty list, should a case without notes be
        // added.
        if (!c.notes.empty()) {
            // The directory is put back in front of the note, since the raw output has it on each
            // line. Searching for both lines joined by one newline proves that nothing stands
            // between the error and its first note.
            EXPECT_NE(all.find(std::string(c.error) + "\n" + dir.path().string() + "/" + c.notes.front()),
                      std::string::npos)
                << c.what << "\n" << all;
        }
    }
}

// A data file given on its own is checked on its own.
TEST(CatalogCheck, TakesSingleFiles) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    dir.write("DATCR", "2\r\n\"1N5283\",1,100,0.22,4,2,0.95\r\n");
    std::filesystem::remove(dir.path() / "DATAMP");  // no cross-checks: not missed
    auto output = run_command("check", {(dir.path() / "DATCR").string(), (dir.path() / "XREF").string()});
    EXPECT_EQ(output.status, 1);
    // The whole of standard error is compared, so XREF, given in the same call, must add nothing:
    // no line about its replacements, whose data files were not named.
    EXPECT_EQ(output.err, (dir.path() / "DATCR").string() +
                              ":3:1: error: the file ends in record 2 of 2 (the guides stop with \"Input past end\")\n");
    // XREF alone gives 0, which shows that the 1 above came from DATCR.
    EXPECT_EQ(run_command("check", {(dir.path() / "XREF").string()}).status, 0);
}

// Calls the check directly instead of running the command, as the error flag of each problem is
// wanted and not its printed line. Warnings are accepted on the shipped files.
TEST(CatalogCheck, ShippedDisketteHasNoErrors) {
    test_support::TempDir dir;
    dir.copy_diskette();
    auto problems = catalog::check_diskette(dir.path());
    for (const auto& problem : problems) {
        // EXPECT and not ASSERT, so that one run lists all the errors with their places.
        EXPECT_FALSE(problem.error) << problem.path << ":" << problem.line << ": " << problem.message;
    }
}

}  // namespace
