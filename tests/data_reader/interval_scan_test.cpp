// The intervals of a record scan over number items of every form: the
// records it hands over are exactly those whose numbers, read item by item,
// lie in the intervals, for the intervals the guides' dialogue produces
// (a side left open as 99999 or -99999, a package code) and for bounds on
// and next to the values of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console.hpp"
#include "datafile/block_scan.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/range_filter.hpp"
#include "memory_pc.hpp"
#include "record_files.hpp"
#include "temp_dir.hpp"

namespace {

constexpr int numbers = 3;

// A number item of a random form: up to 9 characters of digits with a
// point anywhere or none, a sign or none, zeros in front, only zeros; and
// items that only start like a number or hold a byte with its top bit set.
std::string number_item(std::mt19937& random) {
    const auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(options.begin()[random() % options.size()]);
    };
    switch (random() % 12) {
        case 0:
            return pick({"99999",     "-99999",    "99999.01",  "99998.9",  "100000",   "10000",
                         "9999.9",    "0",         "-0",        ".",        "-.",       "+0",
                         "0.0",       "00",        "7",         "7.",       "07",       "7.0",
                         "+7",        "7.0000001", "6.9999999", "16777217", "99999999", "-99999999",
                         "0.0000001", ".0000001"});
        case 1:
            return pick(
                {"1\xAE"
                 "5",
                 "\xB1", "7\xB0", "1E3", "7x", "--7", "1.2.3", "+-1", "123456789", "-12345678", "1e", "7D0"});
        default: {
            const int digits = 1 + static_cast<int>(random() % 8);
            std::string item;
            for (int k = 0; k < digits; ++k) {
                item += static_cast<char>('0' + (random() % 4 == 0 ? 0 : random() % 10));
            }
            if (random() % 3 != 0 && digits < 8) {
                item.insert(random() % (item.size() + 1), 1, '.');
            }
            const int sign = static_cast<int>(random() % 5);
            return sign == 0 ? "-" + item : sign == 1 ? "+" + item : item;
        }
    }
}

struct Interval {
    float lower;
    float upper;
};

}  // namespace

TEST(IntervalScan, HandsOverExactlyTheRecordsWhoseNumbersLieInTheIntervals) {
    std::mt19937 random(2718);
    test_support::TempDir dir;
    const int count = 4000;
    std::string bytes = std::to_string(count) + "\r\n";
    for (int i = 1; i <= count; ++i) {
        bytes += "\"KV" + std::to_string(1000000 + i) + "\"";
        for (int k = 0; k < numbers; ++k) bytes += "," + number_item(random);
        bytes += "\r\n";
    }
    dir.write("DATA", bytes);
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    const std::vector<reader_test::Record> records =
        reader_test::read_item_by_item(console, "DATA", numbers, count);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(count));

    // The dialogue's intervals: MAXIMUM unanswered or answered, UPPER
    // unanswered (99999) with or without a LOWER, both given; a package.
    std::vector<Interval> intervals = {
        {-99999.0F, 0.0F}, {-50.0F, 0.0F}, {0.0F, 50.0F}, {0.0F, 99999.0F},      {30.0F, 99999.0F},
        {-10.0F, -2.0F},   {-5.0F, 0.0F},  {5.0F, 20.0F}, {7.0F, 7.0F},          {16.0F, 16.0F},
        {0.0F, 0.0F},      {-1e9F, 1e9F},  {0.1F, 0.1F},  {-0.00049F, -0.00041F}};
    // Bounds on the values of the file and next to them.
    for (int k = 0; k < 40; ++k) {
        const float value = records[random() % records.size()].numbers[random() % numbers];
        const float other = records[random() % records.size()].numbers[random() % numbers];
        intervals.push_back({value, value});
        intervals.push_back({std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)});
        intervals.push_back({std::nextafter(value, INFINITY), 99999.0F});
        intervals.push_back({std::fmin(value, other), std::fmax(value, other)});
    }
    for (const datafile::BlockScan scan : datafile::available_block_scans()) {
        const reader_test::UsingBlockScan using_scan(scan);
        for (std::size_t n = 0; n < intervals.size(); ++n) {
            const Interval a = intervals[n];
            const Interval b = intervals[(n * 7 + 3) % intervals.size()];
            for (const bool both : {false, true}) {
                const int position = static_cast<int>(n % numbers);
                datafile::RangeFilter filter;
                filter.require(position, a.lower, a.upper);
                if (both) filter.require((position + 1) % numbers, b.lower, b.upper);
                std::vector<std::int64_t> expected;
                for (std::size_t i = 0; i < records.size(); ++i) {
                    const auto& values = records[i].numbers;
                    const auto in = [&](int p, const Interval& range) {
                        const float v = values[static_cast<std::size_t>(p)];
                        return range.lower <= v && v <= range.upper;
                    };
                    if (in(position, a) && (!both || in((position + 1) % numbers, b))) {
                        expected.push_back(static_cast<std::int64_t>(i) + 1);
                    }
                }
                datafile::DataFileReader reader = reader_test::open_reader(console, "DATA");
                (void)reader.read_number();
                std::vector<std::int64_t> handed_over;
                (void)reader.scan_records(numbers, {}, filter, 1, count, [&](const auto& view) {
                    handed_over.push_back(view.index);
                    return true;
                });
                ASSERT_EQ(handed_over, expected)
                    << datafile::block_scan_name(scan) << ", [" << a.lower << ", " << a.upper << "] on "
                    << position
                    << (both ? " and [" + std::to_string(b.lower) + ", " + std::to_string(b.upper) + "]"
                             : "");
            }
        }
    }
}
