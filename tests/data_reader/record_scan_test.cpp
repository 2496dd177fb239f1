// Whole-record reading (find_record, scan_records) against
// reading the same files item by item: the block-wise paths must give
// exactly the same records, texts, numbers and positions, whatever the form
// of the file, and fail the same way at its end.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/range_filter.hpp"
#include "memory_pc.hpp"
#include "record_files.hpp"
#include "temp_dir.hpp"

using datafile::DataFileReader;

namespace {

// The generator writes this many numbers behind each text, and the scans get it as the record
// length. Too small a value would make a scan take a number for the next record's text. Valid
// positions are 0 to 7, so 8 is the first one out of range.
constexpr int numbers_per_record = 8;

// Record n of a file sits at index n - 1 of the vectors built from this type, so records[n] is the
// record behind record n. Several tests use that to name the first record outside a range.
struct Record {
    std::string text;
    std::array<float, numbers_per_record> numbers{};
};

// A file of `count` records after its record count. `irregular` is the
// share (in 1/1000) of records written in forms the block-wise reading does
// not take at once: blanks, commas inside quotes, a quote inside a text.
std::string make_file(std::mt19937& random, int count, int irregular) {
    // The count has a line of its own and must be read before the first record. A test below
    // overwrites its digits in place, so they have to be the very first bytes.
    std::string bytes = std::to_string(count) + "\r\n";
    // Draws a number from 0 to 999, so chance(0) is never true and chance(300) is true for 300 of
    // the 1000 values. Each call advances the generator: adding, dropping or moving a call changes
    // the rest of the file for the same seed.
    auto chance = [&](int per_mille) { return static_cast<int>(random() % 1000) < per_mille; };
    for (int i = 1; i <= count; ++i) {
        const bool odd = chance(irregular);
        // Seven digits keep the regular texts equally long and distinct. Record 2001 gets
        // KV1002001, which other tests look up in the raw bytes.
        std::string text = "KV" + std::to_string(1000000 + i);
        // The three draws are independent and each hit replaces the whole text, so the last one
        // wins: a text that became KV,7 can still end as K"V7. Comma, blank and quote therefore
        // never meet in one text.
        if (odd && chance(300)) text = "KV," + std::to_string(i);  // needs its quotes
        if (odd && chance(300)) text = "KV " + std::to_string(i);
        if (odd && chance(200)) text = "K\"V" + std::to_string(i);
        // A comma forces quotes, since it would split a bare text. A text with a quote inside is
        // written bare, and the remaining texts are quoted half the time, so both spellings occur
        // even in files without irregular records.
        const bool quoted =
            text.find(',') != std::string::npos || (text.find('"') == std::string::npos && chance(500));
        bytes += quoted ? "\"" + text + "\"" : text;
        for (int k = 0; k < numbers_per_record; ++k) {
            // Blanks around the comma appear only in irregular records, but a line end in place of
            // the comma appears in about 2 of 100 separators of regular ones too. Records can
            // therefore span lines in every generated file, and no test may take a line for a
            // record.
            if (odd && chance(300)) {
                bytes += " , ";
            } else if (chance(20)) {
                bytes += "\r\n";
            } else {
                bytes += ',';
            }
            // Five spellings of a number: a small integer from 0 to 15, a negative decimal, an
            // integer up to 99999, a fraction below 1 and an exponent form such as 42E-3 for
            // 0.042. No value exceeds 99999, which the intervals chosen further down rely on.
            switch (random() % 5) {
                case 0:
                    bytes += std::to_string(random() % 16);
                    break;
                case 1:
                    bytes += "-" + std::to_string(random() % 1000) + "." + std::to_string(random() % 1000);
                    break;
                case 2:
                    bytes += std::to_string(random() % 100000);
                    break;
                case 3:
                    bytes += "0." + std::to_string(random() % 100);
                    break;
                default:
                    bytes += std::to_string(random() % 100) + "E-" + std::to_string(random() % 9);
                    break;
            }
        }
        // About one record in ten ends in a bare line feed, so a scan can't count on a carriage
        // return.
        bytes += chance(100) ? "\n" : "\r\n";
    }
    // The byte 0x1A ends the data. Behind the last record nothing else is left, which is why
    // at_end() is expected once all records are read.
    return bytes + "\x1A";
}

// Every record, read item by item.
std::vector<Record> read_item_by_item(console::Console& console, std::string_view name) {
    // This reader starts at the first byte, so the count comes first. The result is the reference
    // for the other ways of reading, which is why it must not use them itself.
    DataFileReader reader = reader_test::open_reader(console, name);
    const auto count = static_cast<int>(reader.read_number());
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (Record& record : records) {
        record.text = reader.read_text();
        // The text has to be read before the eight numbers, in file order; the reader has no other
        // notion here of where a record begins.
        for (float& number : record.numbers) number = reader.read_number();
    }
    return records;
}

// Every record's numbers as the file holds them, read item by item.
std::vector<std::vector<std::string>> number_texts_item_by_item(console::Console& console, std::string_view name) {
    // A second pass over the file with a reader of its own, as the numbers were consumed as floats
    // in the first. Spellings such as 7.50 and 7.5 give the same float and differ only here.
    DataFileReader reader = reader_test::open_reader(console, name);
    const auto count = static_cast<int>(reader.read_number());
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(count));
    for (auto& record : texts) {
        (void)reader.read_text();
        // The text is built into a string of the vector's own, so it stays valid whatever the
        // reader does next.
        for (int i = 0; i < numbers_per_record; ++i) record.emplace_back(reader.read_number_text());
    }
    return texts;
}

// Each test gets a new fixture, so files written by one are not seen by another. The members
// depend on each other in order of declaration: the services are built on the directory and the
// console on the services, and they are destroyed the other way round.
class RecordScan : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    // The name given here is part of the error places compared below, as in "in test reading
    // DATAMP"; changing it breaks those checks.
    console::Console console{services, "test"};
};

}  // namespace

// Searches each wanted text with a new reader and compares the index with a plain walk over the
// reference records. Then it reads on item by item, which shows whether the search left the reader
// at the right byte and not just with the right answer.
TEST_F(RecordScan, FindRecordAgreesWithReadingItemByItem) {
    std::mt19937 random(99);
    // With 0 no record is irregular, with 5 about 30 of the 6000 are, and with 300 nearly a third,
    // so the search has to change between its ways of reading seldom, now and then, and
    // constantly.
    for (int irregular : {0, 5, 300}) {
        SCOPED_TRACE("irregular records per 1000: " + std::to_string(irregular));
        dir.write("DATAMP", make_file(random, 6000, irregular));
        const std::vector<Record> records = read_item_by_item(console, "DATAMP");
        const auto count = static_cast<std::int64_t>(records.size());
        // Besides texts at the start, in the middle and near the end, the list holds near misses:
        // a text of the usual form that is absent, the beginning of real texts (KV100), the end of
        // one (1000001), one longer than any text in the file, and an empty one. These must give
        // 0, as only whole texts may match.
        std::vector<std::string> wanted = {records.front().text,
                                           records[2999].text,
                                           records.back().text,
                                           records[count - 5].text,
                                           "KV9999999",
                                           "KV100",
                                           "1000001",
                                           std::string(70, 'K'),
                                           ""};
        for (int i = 0; i < 20; ++i) wanted.push_back(records[random() % records.size()].text);
        for (const std::string& text : wanted) {
            SCOPED_TRACE("looking for \"" + text + "\"");
            std::int64_t expected = 0;
            // Stops at the first match, so the lowest index is the expected one. 0 stands for not
            // found, which is why indexes count from 1.
            for (std::int64_t i = 0; i < count && expected == 0; ++i) {
                if (records[static_cast<std::size_t>(i)].text == text) expected = i + 1;
            }
            DataFileReader reader = reader_test::open_reader(console, "DATAMP");
            // Reading the count is more than a check: it moves the reader to record 1, where the
            // search with first record 1 has to begin.
            ASSERT_EQ(reader.read_number(), static_cast<float>(count));
            const std::int64_t found = reader.find_record(text, numbers_per_record, 1, count);
            ASSERT_EQ(found, expected);
            if (found == 0) {
                // A search without a match consumes every record up to count, so just the
                // end-of-file byte may remain.
                EXPECT_TRUE(reader.at_end());
                continue;
            }
            // The reader stands behind the text: the record's numbers, then
            // the next record.
            for (float number : records[static_cast<std::size_t>(found - 1)].numbers) {
                EXPECT_EQ(reader.read_number(), number);
            }
            // Behind the last record there is no text to read, and trying would end in an error.
            if (found < count) {
                EXPECT_EQ(reader.read_text(), records[static_cast<std::size_t>(found)].text);
            }
        }
    }
}

// A bounded search must not find a text just behind its bound, and must leave the reader at the
// start of that next record. This matters most when pieces of the file are examined ahead of the
// reader's own position.
TEST_F(RecordScan, FindRecordReadsNoFurtherThanTheLastRecordAsked) {
    std::mt19937 random(41);
    dir.write("CHECK", make_file(random, 4000, 0));
    const std::vector<Record> records = read_item_by_item(console, "CHECK");
    for (const auto& parallel : reader_test::parallel_scans) {
        const reader_test::UsingParallelScan using_parallel(parallel);
        // The bounds run from a single record to all but one of the 4000, so a record always
        // follows the last one asked for.
        for (std::int64_t last : {1, 2, 7, 1000, 3999}) {
            SCOPED_TRACE("records 1 to " + std::to_string(last) + ", " + reader_test::describe(parallel));
            // Index `last` holds record last + 1. With last = 7 that is record 8, the first one
            // outside the range, so reading one record too far would return 8 instead of 0. NOSUCH
            // checks the same bound without a match nearby.
            for (const std::string& text :
                 {records[static_cast<std::size_t>(last)].text, std::string("NOSUCH")}) {
                DataFileReader reader = reader_test::open_reader(console, "CHECK");
                (void)reader.read_number();
                EXPECT_EQ(reader.find_record(text, numbers_per_record, 1, last), 0);
                // This read succeeds only if the search stopped exactly between the two records,
                // neither short of the bound nor beyond it.
                EXPECT_EQ(reader.read_text(), records[static_cast<std::size_t>(last)].text);
            }
        }
    }
}

// Forwards to a file and counts the reads at an offset, which only the
// scans on several threads make.
class CountingReadsAt : public console::InputFile {
public:
    // Takes over the file but only refers to the counter, so the counter must outlive this object
    // and the reader that owns it.
    CountingReadsAt(std::unique_ptr<console::InputFile> file, std::atomic<int>& reads_at)
        : file_(std::move(file)), reads_at_(reads_at) {}
    // Reads in sequence pass through uncounted; counting them would make every search look as if
    // it had used threads.
    std::size_t read(std::span<char> buffer) override { return file_->read(buffer); }
    [[nodiscard]] const std::string& name() const override { return file_->name(); }
    [[nodiscard]] std::optional<std::uint64_t> size() const override { return file_->size(); }
    // The function is const and may run on several threads at once. The increment is still allowed
    // because the counter is reached through a reference, and it loses no count because the
    // counter is atomic.
    [[nodiscard]] std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> buffer) const override {
        // Counts the attempt before the wrapped file answers, so a call that yields no value
        // counts as well.
        ++reads_at_;
        return file_->read_at(offset, buffer);
    }
    bool seek(std::uint64_t offset) override { return file_->seek(offset); }

private:
    std::unique_ptr<console::InputFile> file_;
    std::atomic<int>& reads_at_;
};

// A reader of the console's file `name` whose reads at an offset are
// counted in `reads_at`, standing behind the record count (returned).
std::pair<DataFileReader, std::int64_t> counting_reader(console::Console& console, std::string_view name,
                                                        std::atomic<int>& reads_at) {
    DataFileReader reader{std::make_unique<CountingReadsAt>(console.open_input(name), reads_at),
                          console.program_name(), [] {}};
    // Has to happen before the reader is moved into the result. It also leaves the reader at
    // record 1, so callers must not read the count again.
    const auto count = static_cast<std::int64_t>(reader.read_number());
    // The explicit move is needed: a local is moved by itself only when it is returned alone, not
    // as part of a braced pair.
    return {std::move(reader), count};
}

TEST_F(RecordScan, FindRecordStartsNoThreadForATextInTheFirstPiece) {
    std::mt19937 random(43);
    dir.write("CHECK", make_file(random, 4000, 0));
    const std::vector<Record> records = read_item_by_item(console, "CHECK");
    // The setting is a named object so that it lasts to the end of the test; a temporary would be
    // gone at the end of this statement.
    const reader_test::UsingParallelScan using_parallel(datafile::ParallelScan{4, 4096});
    // Record 10 lies in the first piece, which is read in sequence; record
    // 3000 lies far behind it, where the pieces are counted on the threads.
    for (const auto& [index, threads] : {std::pair{10, false}, std::pair{3000, true}}) {
        SCOPED_TRACE("record " + std::to_string(index));
        // Starts at 0 for each case and is declared before the reader. Locals are destroyed in
        // reverse order, so the reader, which holds a reference to the counter, goes first.
        std::atomic<int> reads_at{0};
        auto [reader, count] = counting_reader(console, "CHECK", reads_at);
        EXPECT_EQ(reader.find_record(records[static_cast<std::size_t>(index - 1)].text, numbers_per_record, 1,
                                     count),
                  index);
        // Only whether there were any such reads is compared, not how many, as the number depends
        // on how the work is cut up.
        EXPECT_EQ(reads_at > 0, threads);
    }
}

TEST_F(RecordScan, ScanRecordsStartsNoThreadForASearchDoneInTheFirstPiece) {
    std::mt19937 random(47);
    // At some 600 records to a piece, 20000 records make more than 30 pieces, so record 15000 lies
    // well behind the first.
    dir.write("DATAMP", make_file(random, 20000, 0));
    // Pieces of 32 KiB (some 600 records) for the search.
    const reader_test::UsingParallelScan using_parallel(datafile::ParallelScan{4, 4 * 32768});
    // Well over half of the generated first numbers lie between 0 and 20: the small integers, the
    // fractions and most exponent forms. A passing record therefore soon follows any `stop_at`,
    // and from record 400 on one turns up before the first piece ends near record 600.
    const datafile::RangeFilter filter =
        reader_test::filter_of(std::array{datafile::RangeFilter::Range{0, 0.0F, 20.0F}});
    // The visit stops at the first record passing from `stop_at` on: behind
    // the first records, which are read in sequence anyway, but in the
    // first piece; and far into the file.
    for (const auto& [stop_at, threads] : {std::pair{400, false}, std::pair{15000, true}}) {
        SCOPED_TRACE("stop from record " + std::to_string(stop_at));
        std::atomic<int> reads_at{0};
        auto [reader, count] = counting_reader(console, "DATAMP", reads_at);
        std::int64_t visited = 0;
        const std::int64_t until = stop_at;  // a binding is not captured by Clang 14
        // The visitor's return value steers the scan: true goes on, false ends it, and the index
        // of the refused record becomes the result.
        const std::int64_t stopped = reader.scan_records(numbers_per_record, std::array{0}, filter, 1, count,
                                                         [&](const DataFileReader::RecordView& view) {
                                                             visited = view.index;
                                                             return view.index < until;
                                                         });
        EXPECT_EQ(stopped, visited);
        // Not an exact match, because record `stop_at` itself may fail the filter. If 400 fails
        // and 401 passes, the visit ends at 401.
        EXPECT_GE(stopped, stop_at);
        EXPECT_EQ(reads_at > 0, threads);
    }
}

// Visits all records without a filter and compares each view with the reference: index, text,
// requested values and the raw text of every number, including those not asked for as values.
TEST_F(RecordScan, ScanRecordsAgreesWithReadingItemByItem) {
    std::mt19937 random(5);
    // The sets cover the first numbers, none, only the last, all of them, and one that breaks the
    // rules: in {2, 1, 9} the 1 comes after a higher position and the 9 lies beyond the record.
    const std::vector<std::vector<int>> position_sets = {
        {0, 1, 2}, {}, {7}, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 1, 9}};
    for (int irregular : {0, 20, 500}) {
        SCOPED_TRACE("irregular records per 1000: " + std::to_string(irregular));
        dir.write("DATA1", make_file(random, 5000, irregular));
        const std::vector<Record> records = read_item_by_item(console, "DATA1");
        const auto texts = number_texts_item_by_item(console, "DATA1");
        for (const auto& positions : position_sets) {
            DataFileReader reader = reader_test::open_reader(console, "DATA1");
            const auto count = static_cast<std::int64_t>(reader.read_number());
            std::int64_t seen = 0;
            const std::int64_t stopped = reader.scan_records(
                numbers_per_record, positions, {}, 1, count, [&](const DataFileReader::RecordView& view) {
                    const Record& record = records[static_cast<std::size_t>(view.index - 1)];
                    // `seen` is raised at the end of each visit, so this demands the indexes 1, 2,
                    // 3 and so on, without gaps, repeats or changes of order.
                    EXPECT_EQ(view.index, seen + 1);
                    EXPECT_EQ(view.text, record.text) << "record " << view.index;
                    EXPECT_EQ(view.values.size(), positions.size());
                    // Every number's own text, whichever way the record was read.
                    for (int p = 0; p < numbers_per_record; ++p) {
                        EXPECT_EQ(view.number_text(p),
                                  texts[static_cast<std::size_t>(view.index - 1)][static_cast<std::size_t>(p)])
                            << "record " << view.index << " position " << p;
                    }
                    // Position 8 is the first behind the record. It must give an empty text, not
                    // the beginning of the next record.
                    EXPECT_EQ(view.number_text(numbers_per_record), "");
                    // The lowest position still usable. For {2, 1, 9}: 2 is taken and raises it to
                    // 3, then 1 is below 3 and 9 is not below 8, so the expected values are the
                    // record's number 2, then 0 and 0.
                    int next = 0;
                    for (std::size_t i = 0; i < view.values.size(); ++i) {
                        // A position out of order or range gives 0.
                        const int p = positions[i];
                        const bool usable = p >= next && p < numbers_per_record;
                        EXPECT_EQ(view.values[i], usable ? record.numbers[static_cast<std::size_t>(p)] : 0.0F)
                            << "record " << view.index << " position " << p;
                        if (usable) next = p + 1;
                    }
                    ++seen;
                    // Ends the scan at the first failure, as one wrong step would otherwise be
                    // reported again for thousands of records.
                    return !::testing::Test::HasFailure();
                });
            // 0 means that the visitor refused no record. Together with `seen` this shows that the
            // scan went through to the last record.
            EXPECT_EQ(stopped, 0);
            EXPECT_EQ(seen, count);
            EXPECT_TRUE(reader.at_end());
        }
    }
}

TEST_F(RecordScan, RangeTestsReadEveryNumberItemAsReadingItemByItemDoes) {
    // Items one bit away from a plain number (0xAE is '.' with the high bit
    // set, 0xB0 to 0xB9 the digits so) and items around the plain form: the
    // range test in the scan must keep a record exactly when its value,
    // read item by item, lies in the interval.
    const std::vector<std::string> items = {
        "7\xAE" "5", "7.5",  "\xAE" "5", "7\xAE", "-7\xAE" "5", "7\xB5", "\xB7.5",  "7.5\xAE",
        "1\xAE" "2.3", "7..5", "+7.5", "07.5", "7.50000", "75E-1", "7.5 ", "\x80", "7\x7F" "5", "7/5"};
    // The intervals lie where a careless reading would land. If the high bit were dropped, "7\xAE"
    // "5" would become 7.5 and fall into the first, "\xAE" "5" would become .5 and fall into the
    // third, and the negative item would fall into the fourth. The single points 7 and 5 catch
    // items cut short at the odd byte.
    const std::vector<std::pair<float, float>> intervals = {{7.4F, 7.6F}, {7.0F, 7.0F}, {0.0F, 1.0F},
                                                            {-8.0F, -7.0F}, {5.0F, 5.0F}};
    std::string bytes = std::to_string(items.size()) + "\r\n";
    // Each record is a text and one number, so record i + 1 holds item i and a wrong index in the
    // result points straight to the item.
    for (std::size_t i = 0; i < items.size(); ++i) bytes += "R" + std::to_string(i) + "," + items[i] + "\r\n";
    dir.write("DATA1", bytes + "\x1A");
    std::vector<float> values;
    {
        DataFileReader reader = reader_test::open_reader(console, "DATA1");
        reader.read_number();
        for (std::size_t i = 0; i < items.size(); ++i) {
            reader.read_text();
            values.push_back(reader.read_number());
        }
    }
    // Every block scan available on the machine must agree with the same reference values, which
    // were read once beforehand.
    for (const auto scan : datafile::available_block_scans()) {
        const reader_test::UsingBlockScan using_scan(scan);
        for (const auto& [lower, upper] : intervals) {
            SCOPED_TRACE(std::string(datafile::block_scan_name(scan)) + " [" + std::to_string(lower) + ", " +
                         std::to_string(upper) + "]");
            datafile::RangeFilter filter(1);
            filter.require(0, lower, upper);
            DataFileReader reader = reader_test::open_reader(console, "DATA1");
            const auto count = static_cast<std::int64_t>(reader.read_number());
            std::vector<std::int64_t> kept;
            const std::array<int, 1> positions{0};
            (void)reader.scan_records(1, positions, filter, 1, count, [&](const DataFileReader::RecordView& view) {
                kept.push_back(view.index);
                // Going on in every case lets the scan hand over all passing records; a refusal
                // would cut the list short.
                return true;
            });
            std::vector<std::int64_t> expected;
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Both bounds belong to the interval, so {7, 7} keeps a value of exactly 7.
                if (lower <= values[i] && values[i] <= upper) expected.push_back(static_cast<std::int64_t>(i) + 1);
            }
            EXPECT_EQ(kept, expected);
        }
    }
}

// When the visitor refuses a record, the scan must return its index and leave the reader at the
// next text, even if later records were already in the buffer.
TEST_F(RecordScan, ScanStopsBehindTheRecordTheVisitorRefuses) {
    std::mt19937 random(17);
    dir.write("DATA2", make_file(random, 3000, 10));
    const std::vector<Record> records = read_item_by_item(console, "DATA2");
    // Covers a refusal at the first record, in the middle, and at the last two, where hardly
    // anything or nothing follows.
    for (std::int64_t stop_at : {1, 2, 1500, 2999, 3000}) {
        DataFileReader reader = reader_test::open_reader(console, "DATA2");
        (void)reader.read_number();
        const std::array positions{3};
        const std::int64_t stopped =
            reader.scan_records(numbers_per_record, positions, {}, 1, 3000,
                                [&](const auto& view) { return view.index != stop_at; });
        EXPECT_EQ(stopped, stop_at);
        // After record 3000 only the end-of-file byte is left, so there is no next text to
        // compare.
        if (stop_at < 3000) {
            EXPECT_EQ(reader.read_text(), records[static_cast<std::size_t>(stop_at)].text);
        }
    }
}

// Reads single records in turn, some through the record call and some by items, with one reader.
// Either way must leave it exactly at the next record, or all later comparisons are shifted.
TEST_F(RecordScan, ReadRecordRecordByRecord) {
    std::mt19937 random(23);
    dir.write("DATA3", make_file(random, 2000, 50));
    const std::vector<Record> records = read_item_by_item(console, "DATA3");
    DataFileReader reader = reader_test::open_reader(console, "DATA3");
    (void)reader.read_number();
    std::string text;
    const std::array positions{0, 5};
    std::array<float, 2> values{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        reader.begin_record(static_cast<std::int64_t>(i) + 1);
        // True for the indexes 3, 10, 17 and so on, that is records 4, 11 and 18, so the two ways
        // alternate throughout the file.
        if (i % 7 == 3) {
            // Mixed with item-by-item reading of whole records.
            ASSERT_EQ(reader.read_text(), records[i].text);
            // The eight numbers must be passed over although nobody looks at them; otherwise the
            // next turn would read a number as a text.
            reader.skip_items(numbers_per_record);
            continue;
        }
        reader_test::read_record(reader, static_cast<std::int64_t>(i) + 1, text, numbers_per_record,
                                 positions, values);
        // Stops the test at the first wrong text, since a reader out of step would fail on each
        // record after it.
        ASSERT_EQ(text, records[i].text) << "record " << i + 1;
        EXPECT_EQ(values[0], records[i].numbers[0]);
        EXPECT_EQ(values[1], records[i].numbers[5]);
    }
    EXPECT_TRUE(reader.at_end());
}

TEST_F(RecordScan, FileShorterThanItsCountIsInputPastEnd) {
    std::mt19937 random(3);
    std::string bytes = make_file(random, 2500, 0);
    // Old and new count both have four digits, so the rest of the file keeps its place.
    bytes.replace(0, 4, "2600");  // announces 100 records more than it holds
    dir.write("DATAMP", bytes);
    // Wraps each kind of scan in a function of the same form, so that both pass through the same
    // check of the error.
    struct Scan {
        const char* name;
        std::function<void(DataFileReader&)> run;
    };
    // Neither scan can end early: the text does not occur and the visitor refuses nothing. Both
    // must therefore run into the missing record 2501.
    const Scan scans[] = {
        {"find_record",
         [](DataFileReader& r) { (void)r.find_record("NOSUCH", numbers_per_record, 1, 2600); }},
        {"scan_records",
         [](DataFileReader& r) {
             const std::array positions{0};
             (void)r.scan_records(numbers_per_record, positions, {}, 1, 2600,
                                  [](const auto&) { return true; });
         }},
    };
    for (const Scan& scan : scans) {
        DataFileReader reader = reader_test::open_reader(console, "DATAMP");
        EXPECT_EQ(reader.read_number(), 2600.0F);
        try {
            scan.run(reader);
            // Reached only when the scan returns normally, which is itself the failure here.
            ADD_FAILURE() << scan.name << " read past the end";
        } catch (const console::FatalError& error) {
            EXPECT_EQ(error.message(), "Input past end") << scan.name;
            // The place names the first record that could not be read, not the last good one or
            // the 2600 asked for.
            EXPECT_EQ(error.place(), "in test reading DATAMP, record 2501") << scan.name;
        }
    }
}

TEST_F(RecordScan, ScanOnSeveralThreadsEndsWhereTheFileDoes) {
    // The end-of-file byte in the middle of a file: what stands behind it is
    // not read, however the file is counted. The part looked for stands only
    // behind it, or in the record the byte cuts. And files whose last item
    // has no line end behind it, where a piece from a line start to the end
    // of the file ends exactly on a block: the file's end ends that item.
    std::mt19937 random(17);
    const std::string records = make_file(random, 3000, 0);
    // The position of the text's first letter. It is looked up in the bytes because the records
    // before it vary in length.
    const std::size_t cut = records.find("KV1002001");  // record 2001
    ASSERT_NE(cut, std::string::npos);
    // `past_end` decides how a case is judged: if null, the search must return `found`; otherwise
    // it must fail at that place and `found` is not looked at.
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t last;
        std::string text;
        int numbers;           // per record
        std::int64_t found;    // when no error
        const char* past_end;  // the error's place, if any
    };
    const std::string head = records.substr(0, cut);
    const std::string tail = records.substr(cut);
    // 25 records of a text and a number, each on a line of a block (line
    // feed included), the last line without one: every piece from a line
    // start to the end of the file is whole blocks long.
    std::string blocks = "25\r\n";
    for (int i = 1; i <= 25; ++i) {
        // For the first record: "P101," has 5 characters, 58 sevens fill it to 63, and the line
        // feed or a final 7 makes 64. Any run of whole lines up to the end is thus a multiple of
        // 64 bytes, 1600 for all 25.
        std::string line = "P" + std::to_string(100 + i) + ",";
        line.resize(63, '7');
        blocks += line + (i < 25 ? "\n" : "7");
    }
    // With the byte in front of record 2001, a search of 2000 records ends quietly with 0, while
    // one of 3000 fails at record 2001. If the byte stands 40 bytes into the record, the 9
    // characters of its text are still whole and it is found. In the file with the
    // 500000-character text, three records are announced and two exist, but the match at record 2
    // ends the search before the third is missed.
    const Case cases[] = {
        {"behind the byte, count to it", head + "\x1A" + tail, 2000, "KV1002500", numbers_per_record, 0,
         nullptr},
        {"behind the byte, count beyond", head + "\x1A" + tail, 3000, "KV1002500", numbers_per_record, 0,
         "in test reading DATAMP, record 2001"},
        {"the byte inside the part number", head + "KV100\x1A" + tail.substr(5), 3000, "KV1002001",
         numbers_per_record, 0, "in test reading DATAMP, record 2001"},
        {"before the byte", head + tail.substr(0, 40) + "\x1A" + tail.substr(40), 3000, "KV1002001",
         numbers_per_record, 2001, nullptr},
        {"no line end at all", std::string("3,") + std::string(500000, 'K') + ",1,2,KV,3,4", 3, "KV", 2, 2,
         nullptr},
        {"last line on a block, nothing found", blocks, 25, "NOSUCH", 1, 0, nullptr},
        {"last line on a block, found in it", blocks, 25, "P125", 1, 25, nullptr},
        {"last line on a block, one record more asked", blocks, 26, "NOSUCH", 1, 0,
         "in test reading DATAMP, record 26"},
    };
    for (const Case& c : cases) {
        dir.write("DATAMP", c.bytes);
        for (const auto& parallel : reader_test::parallel_scans) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader_test::describe(parallel));
            const reader_test::UsingParallelScan using_parallel(parallel);
            DataFileReader reader = reader_test::open_reader(console, "DATAMP");
            (void)reader.read_number();
            try {
                EXPECT_EQ(reader.find_record(c.text, c.numbers, 1, c.last), c.found);
                // Reached only when nothing was thrown, so a case that names an error place fails
                // here.
                EXPECT_EQ(c.past_end, nullptr) << "read past the end";
            } catch (const console::FatalError& error) {
                // Must end the test when no error was expected: the comparison of the place below
                // would otherwise be given a null pointer as text.
                ASSERT_NE(c.past_end, nullptr) << error.what();
                EXPECT_EQ(error.message(), "Input past end");
                EXPECT_EQ(error.place(), c.past_end);
            }
        }
    }
}

// Records all that a search shows to its caller in an Outcome, takes the first entry of the
// parallel settings as reference, and demands the same Outcome from every combination of parallel
// setting and block scan.
TEST_F(RecordScan, SearchInPiecesHandsOverWhatOneThreadDoes) {
    // A search on several threads hands over the same records in the same
    // order, stops at the same record and fails at the same place as one
    // thread: over files with records across lines, rough records, the
    // end-of-file byte in the middle, and fewer records than asked for.
    std::mt19937 random(23);
    const std::string clean = make_file(random, 3000, 0);
    const std::string rough = make_file(random, 3000, 10);
    const std::size_t cut = clean.find("KV1002001");
    ASSERT_NE(cut, std::string::npos);
    // The last three files hold 2000 whole records. Asking for 2000 must succeed on them, while
    // asking for 3000 fails unless the visitor stops first. The cut files have no end-of-file byte
    // at all, and 20 bytes are too few for a whole record, which takes at least 25.
    const std::pair<const char*, std::string> files[] = {
        {"clean", clean},
        {"rough", rough},
        {"the end-of-file byte in the middle", clean.substr(0, cut) + "\x1A" + clean.substr(cut)},
        {"cut inside a record", clean.substr(0, cut + 20)},
        {"cut behind a record", clean.substr(0, cut)},
    };
    // Intervals that pass a few records, none, and many.
    const std::array few{datafile::RangeFilter::Range{0, 3.0F, 3.0F}};
    // Generated numbers stay below 100000, so nothing can reach this interval and the visitor is
    // never called.
    const std::array none{datafile::RangeFilter::Range{1, 1e6F, 2e6F}};
    // Two conditions that must both hold. The second admits every generated number, so the first
    // alone decides.
    const std::array many{datafile::RangeFilter::Range{2, 0.0F, 60000.0F},
                          datafile::RangeFilter::Range{4, -1e9F, 1e9F}};
    // The lower bound lies above the upper one, so no value can satisfy it.
    const std::array empty_interval{datafile::RangeFilter::Range{1, 2.0F, 1.0F}};
    // Spans let arrays of one and of two ranges stand in one table. They own nothing, so the
    // arrays above must live as long as the table is used.
    const std::pair<const char*, std::span<const datafile::RangeFilter::Range>> filters[] = {
        {"few", few}, {"none", none}, {"many", many}, {"an empty interval", empty_interval}};
    // The comparison covers every member, so records handed over before an error count as much as
    // the error itself.
    struct Outcome {
        std::vector<std::pair<std::int64_t, std::string>> handed;
        std::int64_t stopped = 0;
        std::string next_text;  // what the reader reads behind the stop
        std::string error;
        bool operator==(const Outcome&) const = default;
    };
    // Returns the outcome even after an error, with the records handed over up to then, because it
    // is declared outside the try block.
    const auto search = [&](std::int64_t last, const datafile::RangeFilter& filter, std::size_t stop_after) {
        Outcome outcome;
        DataFileReader reader = reader_test::open_reader(console, "DATAMP");
        (void)reader.read_number();
        const std::array positions{0, 5};
        try {
            outcome.stopped = reader.scan_records(
                numbers_per_record, positions, filter, 1, last, [&](const DataFileReader::RecordView& view) {
                    // Copies the text into a string of its own, as the outcome outlives the visit.
                    // values[1] is the number at position 5; number(7) asks for one that is not
                    // among the positions.
                    outcome.handed.emplace_back(view.index, std::string(view.text) + " " +
                                                                std::to_string(view.values[1]) + " " +
                                                                std::to_string(view.number(7)));
                    // The list has at least one entry by now, so a `stop_after` of 0 never matches
                    // and the search runs to its end.
                    return outcome.handed.size() != stop_after;
                });
            // Reads on only after a stop before the last record asked for. If the file ends right
            // there, the error of this read goes into the outcome as well.
            if (outcome.stopped != 0 && outcome.stopped < last) outcome.next_text = reader.read_text();
        } catch (const console::FatalError& error) {
            outcome.error = error.message() + " " + error.place();
        }
        return outcome;
    };
    for (const auto& [file_name, bytes] : files) {
        dir.write("DATAMP", bytes);
        for (const auto& [filter_name, ranges] : filters) {
            const datafile::RangeFilter filter = reader_test::filter_of(ranges);
            for (const std::int64_t last : {std::int64_t{2000}, std::int64_t{3000}}) {
                for (const std::size_t stop_after : {std::size_t{1}, std::size_t{13}, std::size_t{0}}) {
                    SCOPED_TRACE(std::string(file_name) + ", " + filter_name + ", up to " + std::to_string(last) +
                                 ", stop after " + std::to_string(stop_after));
                    Outcome expected;
                    {
                        // The inner block ends this setting before the loop sets others, so the
                        // two never overlap.
                        const reader_test::UsingParallelScan in_sequence(reader_test::parallel_scans[0]);
                        expected = search(last, filter, stop_after);
                    }
                    for (const auto& parallel : reader_test::parallel_scans) {
                        SCOPED_TRACE(reader_test::describe(parallel));
                        const reader_test::UsingParallelScan using_parallel(parallel);
                        for (const auto scan : datafile::available_block_scans()) {
                            SCOPED_TRACE(std::string(datafile::block_scan_name(scan)));
                            const reader_test::UsingBlockScan using_scan(scan);
                            EXPECT_TRUE(search(last, filter, stop_after) == expected);
                        }
                    }
                }
            }
        }
    }
}
