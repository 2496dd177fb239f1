// The characteristic search's scan (search_data_file, tested in the reader
// against number ranges) against the plain rule applied to records read item
// by item: the same devices kept, with the same fields, the same stop.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/characteristic_search.hpp"
#include "record_files.hpp"
#include "temp_dir.hpp"

using datafile::DataFileReader;
using guide_common::Interval;
using guide_common::SearchCriteria;

namespace {

// What a search should return by the plain rule: the kept rows in file order, and whether at least
// one more record would have passed once the limit was reached.
struct Expected {
    std::vector<guide_common::MatchRow> rows;
    bool more_than_limit = false;
};

// The search as the rule reads: every record's fields 0 to 7 (0 where it
// has fewer), kept while passes() says so, up to the limit.
Expected search_by_rule(const std::vector<reader_test::Record>& records, const SearchCriteria& criteria,
                        int row_limit) {
    Expected expected;
    for (const auto& record : records) {
        guide_common::MatchRow row;
        row.part_number = record.text;
        // Bounded by both sizes, because records have 3, 8 or 10 numbers here: surplus numbers are
        // ignored and missing ones keep the row's initial value.
        for (std::size_t i = 0; i < row.fields.size() && i < record.numbers.size(); ++i) {
            row.fields[i] = record.numbers[i];
        }
        if (!guide_common::passes(criteria, row.fields)) continue;
        // Tested only after a record has passed and before it is added. With a limit of 2 the
        // third passing record sets the flag and is not kept; with a limit of 0 the first one
        // does, and the table stays empty.
        if (static_cast<int>(expected.rows.size()) >= row_limit) {
            expected.more_than_limit = true;
            break;
        }
        expected.rows.push_back(row);
    }
    return expected;
}

// Compares bits, not values: 0 and -0 count as different and a NaN equals itself, neither of which
// == would give.
bool same_fields(const std::array<float, guide_common::match_field_count>& a,
                 const std::array<float, guide_common::match_field_count>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    }
    return true;
}

}  // namespace

TEST(SearchScan, KeepsWhatTheRuleKeepsOverRandomFilesAndCriteria) {
    std::mt19937 random(31);
    test_support::TempDir dir;
    // Records as long as 8 numbers, shorter and longer, so that criteria also name positions that
    // a record does not have.
    for (const int numbers : {8, 3, 10}) {
        const int count = 2500;
        dir.write("DATA", reader_test::make_records(random, count, numbers, 15));
        test_support::MemoryPc services(dir.path());
        console::Console console(services, "test");
        std::string past_end;
        const std::vector<reader_test::Record> records =
            reader_test::read_item_by_item(console, "DATA", numbers, count, &past_end);
        if (!past_end.empty()) {
            // Fewer records than the count: the search ends in an error
            // there; compare on the records that the file holds.
            std::string bytes = dir.read("DATA");
            // Replaces only the digits of the count, up to the first comma or carriage return, so
            // the search ends regularly after the last whole record.
            bytes.replace(0, bytes.find_first_of(",\r"), std::to_string(records.size()));
            dir.write("DATA", bytes);
        }
        // Takes a bound from a random record, so that intervals lie among values that occur. A
        // position of -1 turns into a huge unsigned number and gives 0, like any position behind
        // the record.
        const auto value_at = [&](int position) {
            const auto& record = records[random() % records.size()];
            const auto p = static_cast<std::size_t>(position);
            return p < record.numbers.size() ? record.numbers[p] : 0.0F;
        };
        // The choices below repeat every 3, 4 and 5 trials. As these have no common factor, 60
        // trials meet each combination exactly once.
        for (int trial = 0; trial < 60; ++trial) {
            SearchCriteria criteria;
            criteria.first_priority = static_cast<int>(random() % 11) - 1;  // -1 to 9
            criteria.second_priority = static_cast<int>(random() % 11) - 1;
            const float a = value_at(criteria.first_priority);
            // Every third trial asks for a single value, where an error in either bound shows at
            // once; the others use an interval from 5 below to 50 above.
            criteria.first = trial % 3 == 0 ? Interval{a, a} : Interval{a - 5.0F, a + 50.0F};
            const float b = value_at(criteria.second_priority);
            criteria.second = trial % 4 == 0 ? Interval{-1e9F, 1e9F} : Interval{b - 1.0F, b};
            switch (trial % 5) {
                case 1:
                    criteria.wanted_package = value_at(0);
                    break;
                case 2:
                    criteria.wanted_package = -0.0F;  // no package test
                    break;
                case 3:
                    // NaN compares unequal to everything, itself included, so this shows whether
                    // the scan treats it as passes() does.
                    criteria.wanted_package = std::numeric_limits<float>::quiet_NaN();
                    break;
                default:
                    break;
            }
            // From 0 to 15, so the limit often cuts the search short, and 0 allows no row at all.
            const int row_limit = static_cast<int>(random() % 16);
            SCOPED_TRACE(std::to_string(numbers) + " numbers, trial " + std::to_string(trial));
            const Expected expected = search_by_rule(records, criteria, row_limit);
            // Each block scan, in sequence and in pieces on several threads.
            for (const auto scan : datafile::available_block_scans()) {
                for (const auto& parallel : reader_test::parallel_scans) {
                    SCOPED_TRACE(std::string(datafile::block_scan_name(scan)) + ", " + reader_test::describe(parallel));
                    const reader_test::UsingBlockScan using_scan(scan);
                    const reader_test::UsingParallelScan using_parallel(parallel);
                    // A new reader for each run, still in front of the record count: unlike in the
                    // record scans, it is not read here before the call.
                    DataFileReader file = reader_test::open_reader(console, "DATA");
                    std::vector<int> located;
                    const guide_common::SearchResult result = guide_common::search_data_file(
                        file, numbers, criteria, row_limit, [&](int n) { located.push_back(n); });
                    // Must end the test on a difference, since the loop below indexes both tables
                    // by the expected size.
                    ASSERT_EQ(result.table.rows.size(), expected.rows.size()) << datafile::block_scan_name(scan);
                    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
                        EXPECT_EQ(result.table.rows[i].part_number, expected.rows[i].part_number);
                        EXPECT_TRUE(same_fields(result.table.rows[i].fields, expected.rows[i].fields))
                            << "row " << i;
                    }
                    EXPECT_EQ(result.more_than_limit, expected.more_than_limit);
                    // The callback must come once for each kept row, numbered 1, 2, 3 and so on,
                    // and not for the record that only shows that the limit was exceeded.
                    ASSERT_EQ(located.size(), expected.rows.size());
                    for (std::size_t i = 0; i < located.size(); ++i)
                        EXPECT_EQ(located[i], static_cast<int>(i) + 1);
                }
            }
        }
    }
}
