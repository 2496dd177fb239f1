// export and import: CSV with a header row named after the fields, and back
// to the diskette's format; a round trip gives the same file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalog/csv_exchange.hpp"
#include "catalog/diskette_check.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/generate.hpp"
#include "catalog_run.hpp"
#include "dynavolt_guide/tables.hpp"
#include "fet_guide/tables.hpp"
#include "temp_dir.hpp"

namespace {

/// The data file that import makes of the CSV in `in`.
std::string imported(const catalog::FileLayout& layout, std::istream& in, std::string_view name = "<stdin>") {
    std::ostringstream out;
    catalog::import_csv(layout, in, out, name);
    return out.str();
}

TEST(CatalogExchange, EveryShippedFileSurvivesTheRoundTrip) {
    test_support::TempDir dir;
    dir.copy_diskette();
    for (const auto& layout : catalog::file_layouts()) {
        std::ostringstream csv;
        catalog::export_csv(dir.path(), layout, csv);
        std::istringstream in(csv.str());
        EXPECT_EQ(imported(layout, in), dir.read(std::string(layout.name)))
            << layout.name << " changed on the way through CSV";
    }
}

TEST(CatalogExchange, CsvHasTheFieldNamesAndSpreadsheetQuoting) {
    test_support::TempDir dir;
    dir.write("CHECK", "2\r\n\"2N4416\",\"2SK19\"\r\n\"KV, 1\",\"A B\"\r\n\x1a");
    std::ostringstream csv;
    catalog::export_csv(dir.path(), *catalog::find_layout("CHECK"), csv);
    EXPECT_EQ(csv.str(), "replacement,cross_referenced\r\n2N4416,2SK19\r\n\"KV, 1\",A B\r\n");
    std::istringstream in(csv.str());
    EXPECT_EQ(imported(*catalog::find_layout("CHECK"), in), dir.read("CHECK"));
}

/// The problems import reports for `csv`, as printed; empty when it accepts.
std::vector<std::string> import_problems(const catalog::FileLayout& layout, const std::string& csv) {
    std::istringstream in(csv);
    try {
        (void)imported(layout, in, "in.csv");
    } catch (const catalog::ImportRefused& refused) {
        std::ostringstream out;
        catalog::print_problems(refused.problems, out);
        return catalog_test::lines_of(out.str());
    }
    return {};
}

const std::string datcr_header =
    "part_number,package,limiting_voltage,regulator_current,section,page,spare\r\n";

// Import refuses every value that the guides would read back as something
// else, naming the CSV file, line and column, and writes nothing.
TEST(CatalogExchange, ImportRefusesWhatTheGuidesWouldNotReadBackTheSame) {
    const auto& layout = *catalog::find_layout("DATCR");
    struct Case {
        std::string csv;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"part,package\r\n",
         {"in.csv:1:1: error: the header row must be "
          "part_number,package,limiting_voltage,regulator_current,section,page,spare, not part,package"}},
        // Values single precision cannot hold.
        // A quote left open in a large file: reported at its row, which is
        // not held beyond the reader's limit.
        {datcr_header + "\"1N5283,1,100,1,4,2,0.95\r\n" + std::string(std::size_t{3} << 20, 'x'),
         {"in.csv:2:1: error: the row is longer than import reads (1 MiB); a quote is left open in it"}},
        {datcr_header + "1N5283,1,1e40,1,4,2,0.95\r\n",
         {"in.csv:2:10: error: limiting_voltage is beyond single precision (the guides hold at most "
          "3.402823E+38): \"1e40\""}},
        {datcr_header + "1N5283,1,100,-1e-60,4,2,0.95\r\n",
         {"in.csv:2:14: error: regulator_current is too small for single precision (the guides read it as 0): "
          "\"-1e-60\""}},
        {datcr_header + "1N5283,1,100\r\n", {"in.csv:2:1: error: the row holds 3 fields, 7 expected"}},
        {datcr_header + "1N5283,1,100,x,4,2,0.95\r\n",
         {"in.csv:2:14: error: regulator_current is not a number: \"x\""}},
        {datcr_header + "1N5283,1,100,1,4,2,0.95\r\n\"1N5284,1,100,1,4,2,0.95\r\n",
         {"in.csv:3:1: error: a quote is never closed"}},
        // A line end in a part number would split the record.
        {datcr_header + "\"1N\r\n5283\",1,100,1,4,2,0.95\r\n",
         {"in.csv:2:1: error: part_number holds a double quote, CR, LF or 0x1A, which end a text item of a "
          "data file: \"1N\\x0D\\x0A5283\""}},
        // 0x1A would end the file early.
        {datcr_header + "1N\x1a"
                        "5283,1,100,1,4,2,0.95\r\n",
         {"in.csv:2:1: error: part_number holds a double quote, CR, LF or 0x1A, which end a text item of a "
          "data file: \"1N\\x1A5283\""}},
        // Blanks only would be skipped by the reader and shift every later item.
        {datcr_header + "1N5283,1,\"   \",1,4,2,0.95\r\n",
         {"in.csv:2:10: error: limiting_voltage is not a number: \"   \""}},
        {datcr_header + "1N5283,1,,1,4,2,0.95\r\n",
         {"in.csv:2:10: error: limiting_voltage is empty; a number field needs a number: \"\""}},
        // A number ends at a blank for the guides: two numbers, not one.
        {datcr_header + "1N5283,1,5 6,1,4,2,0.95\r\n",
         {"in.csv:2:10: error: limiting_voltage is not a number: \"5 6\""}},
        // Every bad row is reported, each once.
        {datcr_header + "A,1,x,1,4,2,0.95\r\nB,1,2,3\r\nC,1,1,1,4,2,y\r\n",
         {"in.csv:2:5: error: limiting_voltage is not a number: \"x\"",
          "in.csv:3:1: error: the row holds 4 fields, 7 expected",
          "in.csv:4:13: error: spare is not a number: \"y\""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(import_problems(layout, c.csv), c.problems) << c.csv;
    }
}

// Spreadsheets start CSV with a UTF-8 byte-order mark: it is no part of the header.
TEST(CatalogExchange, ImportTakesAByteOrderMark) {
    const auto& layout = *catalog::find_layout("CHECK");
    const std::string rows = "replacement,cross_referenced\r\n2N4416,2SK19\r\n";
    std::istringstream marked("\xEF\xBB\xBF" + rows);
    std::istringstream plain(rows);
    EXPECT_EQ(imported(layout, marked), imported(layout, plain));
    std::istringstream again(rows);
    EXPECT_EQ(imported(layout, again), "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a");
}

// What import accepts, export gives back row for row: numbers with
// exponents and signs, texts with commas, blanks and high bytes.
TEST(CatalogExchange, WhatImportAcceptsExportGivesBack) {
    const auto& layout = *catalog::find_layout("DATCR");
    const std::string csv = datcr_header +
                            "\" 1N, 5283 \",1,1E+3,-.5,4D2,+2,0.95\r\n"
                            "\xe6X,0,0,0,0,0,0\r\n"
                            ",15,1e-30,3,4,2,1\r\n";
    std::istringstream in(csv);
    test_support::TempDir dir;
    dir.write("DATCR", imported(layout, in));
    std::ostringstream out;
    EXPECT_EQ(catalog::export_csv(dir.path(), layout, out), 3);
    EXPECT_EQ(out.str(), csv);
}

// Export reads the records the guides read: the count by their rule, a
// number ending at a blank.
TEST(CatalogExchange, ExportCountsAndReadsAsTheGuides) {
    const auto& layout = *catalog::find_layout("DATCR");
    const std::string records = "\"A\",1,100,1,4,2,0.95\r\n\"B\",1,100,2,4,2,0.95\r\n";
    struct Case {
        std::string file;
        std::string csv;  ///< empty: export fails
    };
    const Case cases[] = {
        {"1.5\r\n" + records, datcr_header + "A,1,100,1,4,2,0.95\r\n"},
        {"2\r\n" + records + "\x1a\"C\",1,1,1,1,1,1\r\n",
         datcr_header + "A,1,100,1,4,2,0.95\r\nB,1,100,2,4,2,0.95\r\n"},
        {"1\r\n\"A\",1,100 1,4,2,0.95,7\r\n", datcr_header + "A,1,100,1,4,2,0.95\r\n"},
        {"0\r\n" + records, datcr_header},
        // More records announced than the file holds: the guides stop.
        {"1E+30\r\n" + records, ""},
        {"3\r\n" + records, ""},
    };
    for (const Case& c : cases) {
        test_support::TempDir dir;
        dir.write("DATCR", c.file);
        std::ostringstream out;
        if (c.csv.empty()) {
            EXPECT_THROW(catalog::export_csv(dir.path(), layout, out), std::runtime_error) << c.file;
        } else {
            catalog::export_csv(dir.path(), layout, out);
            EXPECT_EQ(out.str(), c.csv) << c.file;
        }
    }
}

TEST(CatalogExchange, ExportNamesThePathAsGiven) {
    test_support::TempDir dir;
    const std::string path = (dir.path() / "nosuch" / "DATAMP").string();
    try {
        (void)catalog_test::run_command("export", {path});
        ADD_FAILURE() << "exported a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), path + ": no such data file");
    }
}

TEST(CatalogGenerate, SameArgumentsSameBytesAndEveryKindPassesTheCheck) {
    test_support::TempDir dir;
    for (const auto& layout : catalog::file_layouts()) {
        std::ostringstream first;
        std::ostringstream second;
        std::ostringstream other_seed;
        catalog::generate_catalogue(layout, 60, first);
        catalog::generate_catalogue(layout, 60, second);
        catalog::generate_catalogue(layout, 60, other_seed, 2);
        EXPECT_EQ(first.str(), second.str()) << layout.name;
        EXPECT_NE(first.str(), other_seed.str()) << layout.name;
        dir.write(std::string(layout.name), first.str());
    }
    test_support::TempDir shipped;
    shipped.copy_diskette();
    dir.write("SCRN1", shipped.read("SCRN1"));
    auto output = catalog_test::run_command("check", {dir.path().string()});
    EXPECT_EQ(output.status, 0) << output.out;
    for (const auto& line : catalog_test::lines_of(output.out)) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
}

// Each command's help names its usage and says what it reads and what it writes.
TEST(CatalogCommands, EveryHelpSaysWhatTheCommandReadsAndWrites) {
    for (const auto& command : catalog::commands()) {
        EXPECT_TRUE(command.help.starts_with("usage: datalith-catalog " + std::string(command.name) + " "))
            << command.name;
        EXPECT_NE(command.help.find("Reads"), std::string::npos) << command.name;
        EXPECT_TRUE(command.help.find("writes") != std::string::npos ||
                    command.help.find("Writes") != std::string::npos)
            << command.name;
    }
}

TEST(CatalogCommands, UsageErrorsExitWithStatusTwo) {
    EXPECT_EQ(catalog_test::run_command("generate", {"NOFILE", "10"}).status, 2);
    EXPECT_EQ(catalog_test::run_command("generate", {"DATAMP", "-3"}).status, 2);
    EXPECT_EQ(catalog_test::run_command(
                  "search", {"--application", "7", "--first", "1", "0", "1", "--second", "2", "0", "1"})
                  .status,
              2);
    EXPECT_EQ(catalog_test::run_command(
                  "search", {"--category", "3", "--first", "1", "0", "1", "--second", "1", "0", "1"})
                  .status,
              2);
    EXPECT_EQ(catalog_test::run_command("find", {"a,b"}).status, 2);
}

}  // namespace

namespace {

// The CSV columns are the guides' records: a part number and the numbers
// each guide reads per record, for every data file, in the guides' file names.
TEST(CatalogLayouts, MatchTheGuidesRecords) {
    for (int application = 1; application <= fet_guide::application_count; ++application) {
        const auto& file = fet_guide::data_files[static_cast<std::size_t>(application)];
        const catalog::FileLayout* layout = catalog::find_layout(file.name);
        ASSERT_NE(layout, nullptr) << file.name;
        EXPECT_EQ(static_cast<int>(layout->fields.size()), 1 + file.numbers_per_record()) << file.name;
    }
    for (int category = 1; category <= 8; ++category) {
        const auto& file = dynavolt_guide::data_files[static_cast<std::size_t>(category)];
        const catalog::FileLayout* layout = catalog::find_layout(file.name);
        ASSERT_NE(layout, nullptr) << file.name;
        EXPECT_EQ(static_cast<int>(layout->fields.size()), 1 + file.numbers_per_record()) << file.name;
    }
    EXPECT_EQ(catalog::find_layout(fet_guide::cross_reference_file)->fields.front(), "replacement");
    EXPECT_EQ(catalog::find_layout(dynavolt_guide::cross_reference_file)->fields.front(), "cross_referenced");
}

}  // namespace
