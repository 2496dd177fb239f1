// export and import: CSV with a header row named after the fields, and back
// to the diskette's format; a round trip gives the same file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalog/csv_exchange.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/generate.hpp"
#include "catalog_run.hpp"
#include "dynavolt_guide/tables.hpp"
#include "fet_guide/tables.hpp"
#include "temp_dir.hpp"

namespace {

TEST(CatalogExchange, EveryShippedFileSurvivesTheRoundTrip) {
    test_support::TempDir dir;
    dir.copy_diskette();
    for (const auto& layout : catalog::file_layouts()) {
        std::ostringstream csv;
        catalog::export_csv(dir.path(), layout, csv);
        std::istringstream in(csv.str());
        EXPECT_EQ(catalog::import_csv(layout, in), dir.read(std::string(layout.name)))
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
    EXPECT_EQ(catalog::import_csv(*catalog::find_layout("CHECK"), in), dir.read("CHECK"));
}

TEST(CatalogExchange, ImportRefusesMalformedCsv) {
    const auto& layout = *catalog::find_layout("DATCR");
    struct Case {
        const char* csv;
        const char* message;
    };
    for (const Case& c : {
             Case{"part,package\r\n", "line 1: the header row must be"},
             Case{"part_number,package,limiting_voltage,regulator_current,section,page,spare\r\n1N5283,1,"
                  "100\r\n",
                  "line 2: 3 fields, expected 7"},
             Case{"part_number,package,limiting_voltage,regulator_current,section,page,spare\r\n"
                  "1N5283,1,100,x,4,2,0.95\r\n",
                  "line 2: regulator_current \"x\" is not a number"},
             Case{"part_number,package,limiting_voltage,regulator_current,section,page,spare\r\n"
                  "\"1N5283,1,100,1,4,2,0.95\r\n",
                  "unterminated quote"},
         }) {
        std::istringstream in(c.csv);
        try {
            (void)catalog::import_csv(layout, in);
            ADD_FAILURE() << "accepted: " << c.csv;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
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
