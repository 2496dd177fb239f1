// search: the answers as the guides' dialogue takes them, the note on
// standard error, --all, and the numbers as the file holds them.
#include <gtest/gtest.h>

#include "catalog_run.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;

/// The part numbers of search's rows (the header row left out).
std::vector<std::string> parts_of(const std::string& out) {
    std::vector<std::string> parts;
    auto lines = lines_of(out);
    // Row 0 is the header, so the loop starts at 1; empty output gives an empty list. A row
    // without a tab is taken whole, because find then returns npos and substr runs to the end of
    // the line.
    for (std::size_t i = 1; i < lines.size(); ++i) parts.push_back(lines[i].substr(0, lines[i].find('\t')));
    return parts;
}

TEST(CatalogSearch, EmptyAnswersAndZeroMeanNoLimitAndTheNoteGoesToStandardError) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const std::string d = dir.path().string();
    // Each of --first and --second takes three values: the parameter's number, its LOWER and its
    // UPPER. The two runs differ only in how "no limit" is written, "0" or the empty text, so
    // their output must match to the byte.
    auto zeros =
        run_command("search", {d, "--application", "1", "--first", "1", "0", "0", "--second", "2", "0", "0"});
    auto empty =
        run_command("search", {d, "--application", "1", "--first", "1", "", "", "--second", "2", "", ""});
    EXPECT_EQ(zeros.status, 0);
    EXPECT_EQ(parts_of(zeros.out).size(), 12U);
    EXPECT_EQ(zeros.out, empty.out);
    EXPECT_EQ(zeros.err, "...More than 12 Korvantel parts meet your needs.\n");
    // The note must stay out of standard output, where a reader of the tab-separated rows would
    // take it for a part.
    EXPECT_EQ(zeros.out.find("More than"), std::string::npos);

    auto all = run_command(
        "search", {d, "--application", "1", "--first", "1", "0", "0", "--second", "2", "0", "0", "--all"});
    EXPECT_EQ(all.status, 0);
    // More than 12 rows here proves that the 12 above were a cut and not simply all the matches.
    // With nothing held back, the note has to disappear as well.
    EXPECT_GT(parts_of(all.out).size(), 12U);
    EXPECT_EQ(all.err, "");
}

TEST(CatalogSearch, ZeroAnswersFollowTheCategorysRules) {
    test_support::TempDir dir;
    // P-channel devices have a negative BVDSS: 0 stands for the open end
    // at -99999 and the upper limit 0.
    dir.write("DATA3",
              "3\r\n\"DVP1\",2,-60,40,8,0.3,2,10,0.85\r\n\"DVP2\",2,-100,40,8,0.35,2,10,0.85\r\n"
              "\"DVN1\",2,60,40,8,0.3,2,10,0.85\r\n\x1a");
    // The zeros for parameter 1 become the interval -99999 to 0: -60 and -100 lie inside it, while
    // DVN1's 60 lies above the upper limit and drops out. If 0 were read as 0 to 99999 here, the
    // result would be the reverse.
    auto output = run_command("search", {dir.path().string(), "--category", "3", "--first", "1", "0", "0",
                                         "--second", "4", "0", "0"});
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(parts_of(output.out), (std::vector<std::string>{"DVP1", "DVP2"}));
}

TEST(CatalogSearch, PrintsNumbersAsTheFileHoldsThemAndEscapesControlBytes) {
    test_support::TempDir dir;
    // Texts such as 0.50, 1E+1 and -.95 would change if they were parsed and printed again. The
    // first part number carries a raw ESC byte, which could start a control sequence on a
    // terminal, so it must come out as the four characters \x1B.
    dir.write("DATCR", "2\r\n\"CR\x1b[5n\",1,100,0.50,4,2,-.95\r\n\"CR2\",1,100,1E+1,4,2,0.95\r\n\x1a");
    auto output = run_command("search", {dir.path().string(), "--application", "3", "--first", "1", "0", "0",
                                         "--second", "2", "0", "0"});
    EXPECT_EQ(output.status, 0) << output.err;
    // The comparison covers the order too: CR2 is second in the file but is expected first.
    EXPECT_EQ(lines_of(output.out),
              (std::vector<std::string>{
                  "part_number\tpackage\tlimiting_voltage\tregulator_current\tsection\tpage\tspare",
                  "CR2\t1\t100\t1E+1\t4\t2\t0.95", "CR\\x1B[5n\t1\t100\t0.50\t4\t2\t-.95"}));
}

// The search reads the file once and stops where the guide stops, at the
// device after its limit: a file that breaks off behind it searches all
// the same. Each row shows its own record's texts, also where two records
// of one part number hold the same values in other forms.
TEST(CatalogSearch, OnePassThatStopsWhereTheGuideStops) {
    test_support::TempDir dir;
    std::string datcr = "40\r\n\"TWIN\",1,100,0.50,4,2,1\r\n\"TWIN\",1,100,0.5,4.0,2,1\r\n";
    for (int i = 1; i <= 12; ++i) datcr += "\"CR" + std::to_string(i) + "\",1,50,1.50,4,2,0.950\r\n";
    dir.write("DATCR", datcr);  // 14 records of 40: the guides stop before the end
    const std::vector<std::string> args = {dir.path().string(), "--application", "3", "--first", "1", "0", "0",
                                           "--second", "2", "0", "0"};
    auto output = run_command("search", args);
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.err, "...More than 12 Korvantel parts meet your needs.\n");
    const auto lines = lines_of(output.out);
    ASSERT_EQ(lines.size(), 13U) << output.out;
    EXPECT_EQ(lines[1], "TWIN\t1\t100\t0.50\t4\t2\t1");
    EXPECT_EQ(lines[2], "TWIN\t1\t100\t0.5\t4.0\t2\t1");
    EXPECT_EQ(lines[3], "CR1\t1\t50\t1.50\t4\t2\t0.950");

    // --all reads on, to the file's end, which comes early.
    auto with_all = args;
    with_all.emplace_back("--all");
    EXPECT_THROW((void)run_command("search", with_all), std::runtime_error);
}

TEST(CatalogSearch, HelpListsEveryParameterWithNameAndUnit) {
    std::string help;
    // If no command is called "search", help stays empty and the checks below fail.
    for (const auto& command : catalog::commands()) {
        if (command.name == "search") help = command.help;
    }
    // The searched text spans line breaks, so it also pins that parameters 1 and 2 follow directly
    // under their application's heading.
    EXPECT_NE(help.find("  --application 3 (DATCR):\n    1  BVGSS (Volts); 0 or empty: 0 as LOWER, 99999 as "
                        "UPPER\n    2  REGULATOR CURRENT (milliamps)"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("    1  BVDSS (Volts); 0 or empty: -99999 as LOWER, 0 as UPPER"), std::string::npos);
    EXPECT_NE(help.find("a MAXIMUM only"), std::string::npos);
}

// The amplifiers' gate current is asked only as a MAXIMUM: UPPER is that
// answer (0: no limit on the negative side); a LOWER of its own gives the
// interval as written.
TEST(CatalogSearch, AMaximumOnlyParameterTakesUpperAsTheAnswer) {
    test_support::TempDir dir;
    dir.write("DATAMP",
              "3\r\n\"AMPA\",7,-1,10,1000,5,2,52,0.3\r\n\"AMPB\",7,-50,20,1500,9,2,52,0.3\r\n"
              "\"AMPC\",7,-500,30,2000,16,2,52,0.3\r\n\x1a");
    // Only the first parameter's answers vary; the second stays open, so the gate currents -1, -50
    // and -500 alone decide which parts are returned.
    const auto parts = [&](const char* lower, const char* upper) {
        auto output = run_command("search", {dir.path().string(), "--application", "1", "--first", "1", lower,
                                             upper, "--second", "2", "0", "0"});
        return parts_of(output.out);
    };
    EXPECT_EQ(parts("0", "0"), (std::vector<std::string>{"AMPA", "AMPB", "AMPC"}));
    // With LOWER empty, -100 is the maximum on the negative side: -1 and -50 are within it, -500
    // is beyond it.
    EXPECT_EQ(parts("", "-100"), (std::vector<std::string>{"AMPA", "AMPB"}));
    EXPECT_EQ(parts("-100", "0"), (std::vector<std::string>{"AMPA", "AMPB"}));
    // Both limits are given, so they are taken as written: -50 lies between -100 and -10, -1 is
    // above the interval and -500 below it.
    EXPECT_EQ(parts("-100", "-10"), (std::vector<std::string>{"AMPB"}));
}

// Numbers beyond int for a choice or a parameter are refused before any
// conversion (which would be undefined behaviour).
TEST(CatalogSearch, ChoicesAndParametersOutOfRangeAreRefused) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const std::string d = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--application", "1", "--first", "1e39", "0", "0", "--second", "2", "0", "0"}, "the parameter must be"},
        {{"--application", "1", "--first", "-1e39", "0", "0", "--second", "2", "0", "0"}, "the parameter must be"},
        {{"--application", "1", "--first", "1", "0", "0", "--second", "3e9", "0", "0"}, "the parameter must be"},
        {{"--application", "1e38", "--first", "1", "0", "0", "--second", "2", "0", "0"}, "--application must be"},
        {{"--category", "-3e9", "--first", "1", "0", "0", "--second", "2", "0", "0"}, "--category must be"},
        {{"--application", "1", "--first", "2.5", "0", "0", "--second", "2", "0", "0"}, "the parameter must be"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {d};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.message);
        const auto output = run_command("search", args);
        EXPECT_EQ(output.status, 2);
        EXPECT_NE(output.err.find(std::string(c.message) + " a whole number"), std::string::npos) << output.err;
    }
}

}  // namespace
