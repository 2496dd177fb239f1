// The block-wise record scans with every block scan the machine runs, over
// files in rough forms and handed out in pieces, against reading the same
// files item by item: the same records, texts, numbers, positions and
// errors.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.hpp"
#include "datafile/block_scan.hpp"
#include "datafile/data_file_reader.hpp"
#include "record_files.hpp"
#include "temp_dir.hpp"

using datafile::DataFileReader;
using reader_test::Record;

namespace {

// A form stands for one generated DATA file: write() turns it into bytes on disk and into a list
// of records read back item by item, and the tests hold the block-wise results against that list.
// The tests on number items and on cut files build their bytes without a form, but take their
// expectations from the same item-by-item reading.
struct FileForm {
    int rough;  // per 1000 records
    int numbers;
    // Records asked of the generator and written as the file's count. Reading may yield fewer, so
    // the tests take their bounds from the size of the list that write() returns.
    int count;
};

// Numbers per record around the reader's limit of 64 items for block-wise
// reading, and the usual 8.
constexpr std::array forms{FileForm{0, 8, 3000}, FileForm{30, 8, 3000}, FileForm{400, 8, 1500},
                           FileForm{0, 1, 4000}, FileForm{20, 63, 300}, FileForm{0, 64, 300},
                           FileForm{5, 0, 3000}};

// Label for SCOPED_TRACE, so that a failure deep in the nested loops names its combination. A
// piece of 0 stands for a file handed out whole.
std::string describe(const FileForm& form, std::size_t piece, datafile::BlockScan scan) {
    return std::string(datafile::block_scan_name(scan)) + ", rough " + std::to_string(form.rough) +
           "/1000, " + std::to_string(form.numbers) + " numbers, pieces of " + std::to_string(piece);
}

// Compares bit patterns rather than values, because == takes 0.0 and -0.0 as equal. A scan that
// lost the sign of a "-0" item would pass with ==, but fails here.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and
// with the generator at its seed. The files of a test therefore do not depend on which other tests
// ran before it.
class BlockScans : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // The fixed seed makes failures repeatable. Files, texts looked for, ranges and cuts draw from
    // this one generator in turn, so one more draw in a test changes whatever that test draws
    // afterwards.
    std::mt19937 random{7};

    // Writes a file of `form` and reads its records item by item. An empty
    // item at a line end is no item, a comma in a number item starts
    // another: the file may hold fewer records than its count, and then
    // `past_end` is where reading them fails.
    std::vector<Record> write(const FileForm& form, std::string* past_end = nullptr) {
        // The arguments are not in the order of the fields: FileForm{30, 8, 3000} becomes 3000
        // records of 8 numbers with a roughness of 30.
        dir.write("DATA", reader_test::make_records(random, form.count, form.numbers, form.rough));
        test_support::MemoryPc services(dir.path());
        console::Console console(services, "test");
        std::string ignored;
        // Callers that pass no string still get the shortened list; just the place of the failure
        // is dropped.
        return reader_test::read_item_by_item(console, "DATA", form.numbers, form.count,
                                              past_end != nullptr ? past_end : &ignored);
    }
};

}  // namespace

// The expected index comes from a plain search through the records read item by item. find_record
// must return the same index for each block scan, piece size and thread setup, and must leave the
// reader where item-by-item reading can go on.
TEST_F(BlockScans, FindRecordAgreesWithReadingItemByItem) {
    for (const FileForm& form : forms) {
        std::string past_end;
        const std::vector<Record> records = write(form, &past_end);
        const auto held = static_cast<std::int64_t>(records.size());
        // Texts of records in several places, long ones, ones that no record
        // has, one with a comma or a blank (only in quotes, never in a
        // block read block by block) and the empty one.
        std::vector<std::string> texts = {"NOSUCHPART", "KV",    "K",    std::string(64, 'A'),
                                          "",           "K V17", "KV,17"};
        // A text drawn here may occur in several records. That is fine, since the expected result
        // below is the first of them.
        for (int i = 0; i < 12; ++i) texts.push_back(records[random() % records.size()].text);
        // Up to here there are 7 fixed and 12 drawn texts, so the limit of 24 lets in at most five
        // long ones and keeps the number of searches small.
        for (const Record& record : records) {
            if (record.text.size() >= 63 && texts.size() < 24) texts.push_back(record.text);
        }
        // The last record's text sends the search through the whole file, unless an earlier record
        // has the same text.
        texts.push_back(records.back().text);
        // Files handed out whole are also counted on several threads.
        std::vector<std::pair<std::size_t, datafile::ParallelScan>> ways;
        for (const auto& parallel : reader_test::parallel_scans) ways.emplace_back(0, parallel);
        // Files in pieces run with the first parallel setup alone. Pieces of one byte put a border
        // between any two bytes; 61 is odd, so its borders keep shifting against blocks whose size
        // is a power of two.
        ways.emplace_back(1, reader_test::parallel_scans[0]);
        ways.emplace_back(61, reader_test::parallel_scans[0]);
        for (const auto scan : datafile::available_block_scans()) {
            // The object needs a name: an unnamed temporary would be destroyed at the end of this
            // statement, before the searches below run.
            const reader_test::UsingBlockScan using_scan(scan);
            for (const auto& [piece, parallel] : ways) {
                SCOPED_TRACE(describe(form, piece, scan) + ", " + reader_test::describe(parallel));
                const reader_test::UsingParallelScan using_parallel(parallel);
                reader_test::PiecewiseServices services(dir.path(), piece);
                console::Console console(services, "test");
                for (const std::string& text : texts) {
                    SCOPED_TRACE("looking for \"" + text + "\"");
                    std::int64_t expected = 0;
                    // Stops at the first match, as 0 means not found so far. Indexes count from 1:
                    // a match in records[4] gives 5.
                    for (std::int64_t i = 0; i < held && expected == 0; ++i) {
                        if (records[static_cast<std::size_t>(i)].text == text) expected = i + 1;
                    }
                    // Each search gets a new reader, because the one before has moved on through
                    // the file. The first item is the record count and has to be read before the
                    // records start.
                    DataFileReader reader = reader_test::open_reader(console, "DATA");
                    (void)reader.read_number();
                    // The text is missing and the file holds fewer records than form.count, so the
                    // search cannot end with "not found": it has to run into the end of the file,
                    // at the same place as reading item by item.
                    if (expected == 0 && !past_end.empty()) {
                        try {
                            (void)reader.find_record(text, form.numbers, 1, form.count);
                            // Reached only when find_record returned instead of throwing.
                            ADD_FAILURE() << "read past the end";
                        } catch (const console::FatalError& error) {
                            EXPECT_EQ(error.message(), "Input past end");
                            EXPECT_EQ(error.place(), past_end);
                        }
                        continue;
                    }
                    // Neither "not found" (0) nor an index, so after an unexpected error the
                    // comparison below cannot pass by chance.
                    std::int64_t found = -1;
                    try {
                        found = reader.find_record(text, form.numbers, 1, form.count);
                    } catch (const console::FatalError& error) {
                        ADD_FAILURE() << error.what();
                    }
                    // ASSERT leaves the test here, since the checks below use the index to choose
                    // the records they compare with.
                    ASSERT_EQ(found, expected);
                    if (expected == 0) continue;
                    // The reader stands behind the text: its numbers, then
                    // the next record.
                    for (const float number : records[static_cast<std::size_t>(expected - 1)].numbers) {
                        // Read item by item right after the block-wise search, which shows that
                        // the search gave back the exact position. For a result of 5 these are the
                        // numbers in records[4], followed by the text of records[5].
                        ASSERT_TRUE(same(reader.read_number(), number));
                    }
                    // Behind the last record there may be no further text to read.
                    if (expected < held) {
                        EXPECT_EQ(reader.read_text(), records[static_cast<std::size_t>(expected)].text);
                    }
                }
            }
        }
    }
}

// Visits each readable record and compares index, text, the values at the requested positions and
// the numbers fetched one at a time through the view.
TEST_F(BlockScans, ScanRecordsAgreesWithReadingItemByItem) {
    for (const FileForm& form : forms) {
        std::string past_end;
        const std::vector<Record> records = write(form, &past_end);
        // The scan ends at the last record that could be read, so a file that holds fewer than its
        // count does not fail here. Running past the end has its own test.
        const std::int64_t last =
            std::min<std::int64_t>(form.count, static_cast<std::int64_t>(records.size()));
        std::vector<int> positions;
        // Every third position leaves gaps between the requested ones. With 8 numbers the list is
        // 0, 3, 6 and then 8; with no numbers it is just position 0, which already lies beyond the
        // record.
        for (int k = 0; k < form.numbers; k += 3) positions.push_back(k);
        positions.push_back(form.numbers);  // beyond the record: 0
        for (const auto scan : datafile::available_block_scans()) {
            const reader_test::UsingBlockScan using_scan(scan);
            for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{61}}) {
                SCOPED_TRACE(describe(form, piece, scan));
                reader_test::PiecewiseServices services(dir.path(), piece);
                console::Console console(services, "test");
                DataFileReader reader = reader_test::open_reader(console, "DATA");
                (void)reader.read_number();
                std::int64_t seen = 0;
                // The scan returns 0 when no visit asked it to stop, which is what the check after
                // it expects.
                const std::int64_t stopped = reader.scan_records(
                    form.numbers, positions, {}, 1, last, [&](const DataFileReader::RecordView& view) {
                        const Record& record = records[static_cast<std::size_t>(view.index - 1)];
                        // Together with the count at the end, this shows that records come in
                        // order, with none left out and none visited twice.
                        EXPECT_EQ(view.index, seen + 1);
                        EXPECT_EQ(view.text, record.text) << "record " << view.index;
                        for (std::size_t i = 0; i < positions.size(); ++i) {
                            const auto p = static_cast<std::size_t>(positions[i]);
                            const float expected = p < record.numbers.size() ? record.numbers[p] : 0.0F;
                            EXPECT_TRUE(same(view.values[i], expected))
                                << "record " << view.index << " position " << p;
                        }
                        // Goes one step beyond the record at both ends, where number() must give
                        // 0, and also asks for numbers that are not among the requested positions.
                        for (int k = -1; k <= form.numbers; ++k) {
                            // For k = -1 this wraps to the largest size_t, so the condition below
                            // tests k >= 0 before p is used.
                            const auto p = static_cast<std::size_t>(k);
                            const float expected =
                                k >= 0 && p < record.numbers.size() ? record.numbers[p] : 0.0F;
                            EXPECT_TRUE(same(view.number(k), expected))
                                << "record " << view.index << " number " << k;
                        }
                        ++seen;
                        // Ends the scan at the first mismatch. Otherwise one shifted record could
                        // bring failures for thousands of records behind it.
                        return !::testing::Test::HasFailure();
                    });
                ASSERT_EQ(stopped, 0);
                EXPECT_EQ(seen, last);
            }
        }
    }
}

// The expected indexes come from comparing the converted numbers with the ranges, the visited ones
// from a scan with the same ranges as its filter. A record passes only when it meets all ranges of
// its set.
TEST_F(BlockScans, RangesPassTheRecordsThatTheirValuesPass) {
    using Range = datafile::RangeFilter::Range;
    // These forms have 8, 8 and 63 numbers a record. The test reads position 1 of the records
    // directly, which would be out of bounds for the forms with one number or none.
    for (const FileForm& form : {forms[0], forms[2], forms[4]}) {
        const std::vector<Record> records = write(form);
        const auto last = static_cast<std::int64_t>(records.size());
        // Whether the file ends behind these records (or holds more items).
        bool ends_there = false;
        {
            test_support::MemoryPc services(dir.path());
            console::Console console(services, "test");
            DataFileReader reader = reader_test::open_reader(console, "DATA");
            (void)reader.read_number();
            // A record is its text and its numbers, so 3000 records of 8 numbers are 27000 items.
            reader.skip_items(last * (form.numbers + 1));
            ends_there = reader.at_end();
        }
        // Ranges from values that the file holds, so that some records
        // pass, with ends exactly on them, around powers of ten, and on a
        // position the records do not have.
        const auto value_at = [&](int position) {
            const Record& record = records[random() % records.size()];
            return record.numbers[static_cast<std::size_t>(position)];
        };
        // A position beyond the record counts as 0. A range there from 0 to 0 therefore lets
        // records through, while the one from 1 to 2 in the last set rejects them all.
        const std::vector<std::vector<Range>> range_sets = {
            {{1, value_at(1), value_at(1) + 50.0F}},
            {{0, -1.0F, 1.0F}, {2, 0.0F, 100.0F}},
            {{3, 10.0F, 10.0F}},
            {{1, -1000.0F, -0.001F}, {4, 0.5F, 1e8F}},
            {{2, 1e6F, 2e6F}, {1, 1e6F, 2e6F}},
            {{0, 0.0F, 0.0F}},
            {{form.numbers, 0.0F, 0.0F}, {1, 0.0F, 20.0F}},
            {{form.numbers + 3, 1.0F, 2.0F}},
        };
        for (const auto scan : datafile::available_block_scans()) {
            const reader_test::UsingBlockScan using_scan(scan);
            for (const std::size_t piece : {std::size_t{0}, std::size_t{7}}) {
                SCOPED_TRACE(describe(form, piece, scan));
                reader_test::PiecewiseServices services(dir.path(), piece);
                console::Console console(services, "test");
                for (const auto& ranges : range_sets) {
                    std::vector<std::int64_t> expected;
                    for (std::size_t i = 0; i < records.size(); ++i) {
                        bool passes = true;
                        for (const Range& range : ranges) {
                            const auto p = static_cast<std::size_t>(range.position);
                            const float value = p < records[i].numbers.size() ? records[i].numbers[p] : 0.0F;
                            // Both ends belong to the range, so 10 passes the range from 10 to 10.
                            passes = passes && range.lower <= value && value <= range.upper;
                        }
                        if (passes) expected.push_back(static_cast<std::int64_t>(i) + 1);
                    }
                    DataFileReader reader = reader_test::open_reader(console, "DATA");
                    (void)reader.read_number();
                    std::vector<std::int64_t> visited;
                    // Asks for position 1 whatever positions the ranges test, so that the values
                    // handed to a visit are checked apart from those the filter looked at.
                    const std::array positions{1};
                    (void)reader.scan_records(
                        form.numbers, positions, reader_test::filter_of(ranges), 1, last,
                        [&](const auto& view) {
                            visited.push_back(view.index);
                            EXPECT_EQ(view.text, records[static_cast<std::size_t>(view.index - 1)].text);
                            EXPECT_TRUE(same(view.values[0],
                                             records[static_cast<std::size_t>(view.index - 1)].numbers[1]));
                            return true;
                        });
                    EXPECT_EQ(visited, expected)
                        << ranges.size() << " ranges, the first on position " << ranges[0].position;
                    // The reader must stand behind the last record of the scan even when the
                    // filter rejected that record and no visit took place for it.
                    EXPECT_EQ(reader.at_end(), ends_there);
                }
            }
        }
    }
}

// Compares texts instead of indexes: each text names the round and the item, so a failure shows
// which spelling was decided differently, and in which round. A number such as 16777217 has no
// exact float and becomes 16777216, so the digits and the converted value can disagree at the edge
// of a range.
TEST_F(BlockScans, RangesDecideAsTheConvertedValuesDo) {
    // Number items around the edges of what the digits alone decide, one a
    // record, against ranges around powers of ten. The items come round
    // several times: the first records are tested by the reader, those
    // behind them by the block scan alone.
    const std::vector<std::string> items = {
        "0",         "-0",         "0.5",       ".5",       "-.5", "1",   "9.9999",    "10",
        "10.0",      "99.99",      "100",       "-10",      "+10", "007", "00.5",      "1E2",
        "1D1",       "12345678",   "16777217",  "99999999", "5.",  ".",   "-",         "1.2.3",
        "1e",        "10.000001",  "0.999999",  "-9.5",     "+.",  "x10", "-12345678", "+1234567.",
        "123456789", "-1234567.8", "1234567.8", ".1234567", "1-",  "1+2", "--1",       "-.",
    };
    constexpr int rounds = 10;
    // 10 rounds of 40 items give a count of 400 in the first line.
    std::string bytes = std::to_string(rounds * items.size()) + "\r\n";
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Odd rounds end their lines with a comma, which adds no item: round 3 writes item 7
            // as "R3.7,10," and it still reads as one text and one number.
            bytes += "R" + std::to_string(round) + "." + std::to_string(i) + "," + items[i] +
                     (round % 2 == 0 ? "\r\n" : ",\r\n");
        }
    }
    dir.write("DATA", bytes);
    // Zero appears with both signs. As -0.0 equals 0.0 in comparisons, these two ranges must pass
    // the same records.
    const std::vector<std::array<float, 2>> ranges = {
        {10.0F, 10.0F}, {0.0F, 0.0F},      {-0.0F, -0.0F}, {1.0F, 10.0F},       {9.9999F, 9.9999F},
        {100.0F, 1e8F}, {-10.0F, -1.0F},   {0.5F, 0.5F},   {10.000001F, 11.0F}, {-1.0F, -0.1F},
        {1e7F, 2e7F},   {0.999999F, 1.0F}, {-1e9F, 1e9F},  {11.0F, 99.0F},
    };
    for (const auto scan : datafile::available_block_scans()) {
        const reader_test::UsingBlockScan using_scan(scan);
        test_support::MemoryPc services(dir.path());
        console::Console console(services, "test");
        // The reference is read again for each block scan, with that scan in use.
        const std::vector<Record> records = reader_test::read_item_by_item(
            console, "DATA", 1, static_cast<std::int64_t>(rounds * items.size()));
        for (const auto& [lower, upper] : ranges) {
            SCOPED_TRACE(std::string(datafile::block_scan_name(scan)) + ": [" + std::to_string(lower) + ", " +
                         std::to_string(upper) + "]");
            DataFileReader reader = reader_test::open_reader(console, "DATA");
            const auto count = static_cast<std::int64_t>(reader.read_number());
            const std::array range{datafile::RangeFilter::Range{0, lower, upper}};
            std::vector<std::string> passed;
            (void)reader.scan_records(1, {}, reader_test::filter_of(range), 1, count, [&](const auto& view) {
                // Makes a string of its own from the text, which stays valid after the visit
                // whatever the view refers to.
                passed.emplace_back(view.text);
                return true;
            });
            std::vector<std::string> expected;
            for (const Record& record : records) {
                if (lower <= record.numbers[0] && record.numbers[0] <= upper) expected.push_back(record.text);
            }
            EXPECT_EQ(passed, expected);
        }
    }
}

// Takes the comparison of digits and converted values to 20000 random spellings, with ranges
// placed on a value of the file and on the floats next to it.
TEST_F(BlockScans, RangesOnRandomNumbersDecideAsTheConversionDoes) {
    // Plain numbers of every shape (sign, up to 8 digits, the point
    // anywhere, zeros in front) and a few that are not, against ranges that
    // end exactly on values the file holds and just beside them.
    std::string bytes = "20000\r\n";
    for (int i = 0; i < 20000; ++i) {
        std::string number;
        // One number in four gets a sign, plus or minus with equal chance.
        if (random() % 4 == 0) number += random() % 2 == 0 ? "-" : "+";
        const auto digits = static_cast<int>(1 + random() % 8);
        // Runs from 0 to digits + 1. With 3 digits, 0 puts the point in front, 1 and 2 put it
        // inside, 3 puts it behind the last digit half of the time, and 4 leaves it out.
        const auto point = static_cast<int>(random() % (digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point) number += '.';
            // Two times in three the first digit is drawn from 1 to 9, otherwise from 0 to 9, so
            // zeros in front occur but stay rare.
            number +=
                static_cast<char>('0' + (d == 0 && random() % 3 != 0 ? 1 + random() % 9 : random() % 10));
        }
        if (point == digits && random() % 2 == 0) number += '.';
        // Replaces the whole number, sign included, by ".5", "..5" or "...5". The exponent below
        // may still be added to it.
        if (random() % 50 == 0) number = std::string(1 + random() % 3, '.') + "5";
        if (random() % 50 == 0) number += "E" + std::to_string(random() % 3);
        bytes += "R" + std::to_string(i) + "," + number + (random() % 10 == 0 ? ",\r\n" : "\r\n");
    }
    dir.write("DATA", bytes);
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    const std::vector<Record> records = reader_test::read_item_by_item(console, "DATA", 1, 20000);
    // The drawn values and the expected indexes rest on the full list, so a shorter one ends the
    // test here.
    ASSERT_EQ(records.size(), 20000U);
    std::vector<std::array<float, 2>> ranges;
    for (int i = 0; i < 12; ++i) {
        const float v = records[random() % records.size()].numbers[0];
        // Three ranges for each value v: the first passes v itself, the second starts at the next
        // float above it and the third ends at the next float below it. For large values the third
        // can be empty: near 1e8 floats are 8 apart, so v - 1 rounds back to v and lies above the
        // upper end.
        ranges.push_back({v, v});
        ranges.push_back({std::nextafter(v, 1e30F), v + 100.0F});
        ranges.push_back({v - 1.0F, std::nextafter(v, -1e30F)});
    }
    for (const auto scan : datafile::available_block_scans()) {
        const reader_test::UsingBlockScan using_scan(scan);
        for (const auto& [lower, upper] : ranges) {
            SCOPED_TRACE(std::string(datafile::block_scan_name(scan)) + ": [" + std::to_string(lower) + ", " +
                         std::to_string(upper) + "]");
            DataFileReader reader = reader_test::open_reader(console, "DATA");
            (void)reader.read_number();
            const std::array range{datafile::RangeFilter::Range{0, lower, upper}};
            std::vector<std::int64_t> passed;
            (void)reader.scan_records(1, {}, reader_test::filter_of(range), 1, 20000, [&](const auto& view) {
                passed.push_back(view.index);
                return true;
            });
            std::vector<std::int64_t> expected;
            for (std::size_t i = 0; i < records.size(); ++i) {
                const float value = records[i].numbers[0];
                if (lower <= value && value <= upper) expected.push_back(static_cast<std::int64_t>(i) + 1);
            }
            EXPECT_EQ(passed, expected);
        }
    }
}

// Reading item by item sets the expected place of the failure. Each kind of scan must then throw
// the same message at the same place, with each block scan and each parallel setup.
TEST_F(BlockScans, FileShorterThanItsCountFailsAtTheSameRecord) {
    // Files cut anywhere: inside a text, a number, between records, inside
    // quotes; the scans fail where reading item by item fails.
    const std::string whole = reader_test::make_records(random, 2000, 8, 20);
    for (int cut = 0; cut < 12; ++cut) {
        // The cut falls in the second half and drops at least the last byte, so many whole records
        // remain in front of it.
        const std::size_t at = whole.size() / 2 + random() % (whole.size() / 2);
        // Cuts 0, 3, 6 and 9 also get the byte 0x1A, the end-of-file character of DOS text files,
        // behind the remaining text.
        dir.write("DATA", whole.substr(0, at) + (cut % 3 == 0 ? "\x1A" : ""));
        std::string past_end;
        {
            test_support::MemoryPc services(dir.path());
            console::Console console(services, "test");
            (void)reader_test::read_item_by_item(console, "DATA", 8, 2000, &past_end);
        }
        // A cut that still left 2000 readable records would give the scans no failure to match.
        ASSERT_FALSE(past_end.empty()) << "cut at " << at;
        const std::array ranges{datafile::RangeFilter::Range{1, 5.0F, 6.0F}};
        const std::array positions{0, 1};
        // The lambdas hold positions and ranges by reference, so the table must not outlive this
        // pass of the loop.
        const std::vector<std::pair<const char*, std::function<void(DataFileReader&)>>> scans = {
            {"find_record", [](DataFileReader& r) { (void)r.find_record("NOSUCH", 8, 1, 2000); }},
            {"scan_records",
             [&](DataFileReader& r) {
                 (void)r.scan_records(8, positions, {}, 1, 2000, [](const auto&) { return true; });
             }},
            {"scan_records with ranges",
             [&](DataFileReader& r) {
                 (void)r.scan_records(8, positions, reader_test::filter_of(ranges), 1, 2000,
                                      [](const auto&) { return true; });
             }},
        };
        for (const auto scan : datafile::available_block_scans()) {
            const reader_test::UsingBlockScan using_scan(scan);
            // The third scan shows that a filter does not hide the failure: records it rejects are
            // still read up to the end of the file.
            for (const auto& [name, run] : scans) {
                for (const auto& parallel : reader_test::parallel_scans) {
                    SCOPED_TRACE(std::string(datafile::block_scan_name(scan)) + " " + name + ", cut at " +
                                 std::to_string(at) + ", " + reader_test::describe(parallel));
                    const reader_test::UsingParallelScan using_parallel(parallel);
                    test_support::MemoryPc services(dir.path());
                    console::Console console(services, "test");
                    DataFileReader reader = reader_test::open_reader(console, "DATA");
                    (void)reader.read_number();
                    try {
                        run(reader);
                        ADD_FAILURE() << "read past the end";
                    } catch (const console::FatalError& error) {
                        EXPECT_EQ(error.message(), "Input past end");
                        EXPECT_EQ(error.place(), past_end);
                    }
                }
            }
        }
    }
}

// Counts presentations from inside the visits. A visit that drew must be followed by exactly one
// presentation before the next visit, and a visit that drew nothing by none.
TEST_F(BlockScans, ScanPresentsWhatTheVisitorDrewBeforeTheNextRecord) {
    const std::vector<Record> records = write({10, 8, 3000});
    const auto count = static_cast<std::int64_t>(records.size());
    for (const auto scan : datafile::available_block_scans()) {
        const reader_test::UsingBlockScan using_scan(scan);
        SCOPED_TRACE(std::string(datafile::block_scan_name(scan)));
        test_support::MemoryPc services(dir.path());
        console::Console console(services, "test");
        DataFileReader reader = reader_test::open_reader(console, "DATA");
        (void)reader.read_number();
        // Taken after opening the file and reading the count, so that presentations made up to
        // then do not enter the comparison.
        const int opened = services.presentations();
        console.screen().print("Searching...");
        // Not compared before the first visit has set it, because record 1 is checked against
        // opened instead.
        int before = -1;
        bool drew = false;
        const std::array positions{0};
        (void)reader.scan_records(8, positions, {}, 1, count, [&](const DataFileReader::RecordView& view) {
            // What was drawn before the scan is shown from its first record
            // on, what a visit drew from the next record on.
            if (view.index == 1) {
                EXPECT_EQ(services.presentations(), opened + 1);
            } else {
                EXPECT_EQ(services.presentations(), before + (drew ? 1 : 0)) << "record " << view.index;
            }
            before = services.presentations();
            // Record 97 draws, so record 98 must find one presentation more and record 99 no
            // further one. The last record draws too, to show that the end of the scan does not
            // present by itself.
            drew = view.index % 97 == 0 || view.index == count;
            if (drew) console.screen().print("Located");
            return true;
        });
        // The drawing at the last record waits for the next presentation.
        EXPECT_EQ(services.presentations(), before);
    }
}
