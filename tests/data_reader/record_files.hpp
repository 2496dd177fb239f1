// Helpers of the reader tests: files handed out in small pieces, each block
// scan in turn, data files in rough forms and their records as reading item
// by item finds them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "console.hpp"
#include "datafile/block_scan.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/parallel_scan.hpp"
#include "memory_pc.hpp"

namespace reader_test {

// Hands the underlying file's bytes out at most `piece` at a time (read
// from it in large pieces, so that a test reading byte by byte stays fast).
class PiecewiseFile : public console::InputFile {
public:
    PiecewiseFile(std::unique_ptr<console::InputFile> file, std::size_t piece)
        : file_(std::move(file)), piece_(piece), held_(64 * 1024) {}
    std::size_t read(std::span<char> buffer) override {
        if (next_ == filled_) {
            filled_ = file_->read(held_);
            next_ = 0;
        }
        const std::size_t n = std::min({buffer.size(), piece_, filled_ - next_});
        std::copy_n(held_.begin() + static_cast<std::ptrdiff_t>(next_), n, buffer.begin());
        next_ += n;
        return n;
    }
    [[nodiscard]] const std::string& name() const override { return file_->name(); }

private:
    std::unique_ptr<console::InputFile> file_;
    std::size_t piece_;
    std::vector<char> held_;
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
};

// piece 0: the file hands out what is asked for.
class PiecewiseServices : public test_support::MemoryPc {
public:
    PiecewiseServices(std::filesystem::path directory, std::size_t piece)
        : MemoryPc(std::move(directory)), piece_(piece) {}
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override {
        auto file = MemoryPc::open_input(name);
        if (piece_ == 0) return file;
        return std::make_unique<PiecewiseFile>(std::move(file), piece_);
    }

private:
    std::size_t piece_;
};

// Uses a setting of the reader (`use` sets it, `in_use` tells it) while it
// lives, and then the one before.
template <class Setting, Setting (*in_use)(), auto use>
class UsingSetting {
public:
    explicit UsingSetting(Setting setting) : before_(in_use()) { (void)use(setting); }
    ~UsingSetting() { (void)use(before_); }
    UsingSetting(const UsingSetting&) = delete;
    UsingSetting& operator=(const UsingSetting&) = delete;

private:
    Setting before_;
};

// A block scan for the readers opened meanwhile.
using UsingBlockScan =
    UsingSetting<datafile::BlockScan, datafile::block_scan_in_use, datafile::use_block_scan>;
// A thread count and piece size of the part-number scans started meanwhile.
using UsingParallelScan =
    UsingSetting<datafile::ParallelScan, datafile::parallel_scan_in_use, datafile::use_parallel_scan>;

// The part-number scan in sequence, and on several threads in pieces so
// small that a test file makes many of them, some inside one line, some
// with no line start at all.
inline constexpr std::array<datafile::ParallelScan, 3> parallel_scans{
    datafile::ParallelScan{1, 1 << 20}, datafile::ParallelScan{4, 97}, datafile::ParallelScan{3, 1500}};

inline std::string describe(const datafile::ParallelScan& scan) {
    return scan.threads == 1
               ? "in sequence"
               : std::to_string(scan.threads) + " threads, pieces of " + std::to_string(scan.piece_bytes);
}

// A reader of the console's file `name` that presents the console's screen
// between records, as the search screen's does.
inline datafile::DataFileReader open_reader(console::Console& console, std::string_view name) {
    return {console.open_input(name), console.program_name(), [&console] { console.sync(); }};
}

// The filter of the intervals `ranges`.
inline datafile::RangeFilter filter_of(std::span<const datafile::RangeFilter::Range> ranges) {
    datafile::RangeFilter filter;
    for (const auto& range : ranges) filter.require(range.position, range.lower, range.upper);
    return filter;
}

// Reads the record at which `reader` stands (a text item followed by
// `number_count` number items), converting only the numbers at `positions`
// into `values` (one per position): a scan of that one record.
inline void read_record(datafile::DataFileReader& reader, std::int64_t index, std::string& text,
                        int number_count, std::span<const int> positions, std::span<float> values) {
    const std::size_t wanted = std::min(positions.size(), values.size());
    (void)reader.scan_records(number_count, positions.first(wanted), {}, index, index,
                              [&](const datafile::DataFileReader::RecordView& view) {
                                  text.assign(view.text);
                                  std::copy(view.values.begin(), view.values.end(), values.begin());
                                  return true;
                              });
}

struct Record {
    std::string text;
    std::vector<float> numbers;
};

// The records 1 to `count` of a file of records of a text and
// `number_count` numbers, read item by item; stops at the first that runs
// past the end of the file and gives its error place in `past_end`.
inline std::vector<Record> read_item_by_item(console::Console& console, std::string_view name,
                                             int number_count, std::int64_t count,
                                             std::string* past_end = nullptr) {
    datafile::DataFileReader reader = open_reader(console, name);
    (void)reader.read_number();
    std::vector<Record> records;
    try {
        for (std::int64_t i = 1; i <= count; ++i) {
            reader.begin_record(i);
            Record record;
            record.text = reader.read_text();
            for (int k = 0; k < number_count; ++k) record.numbers.push_back(reader.read_number());
            records.push_back(std::move(record));
        }
    } catch (const console::FatalError& error) {
        if (past_end == nullptr || error.message() != "Input past end") throw;
        *past_end = error.place();
    }
    return records;
}

// A file of `count` records of a text and `number_count` numbers after its
// record count, `rough` per 1000 of them in the forms that the block-wise
// reading does not take at once, the others in the ones it takes: bare or
// quoted texts, empty items, items spread over lines, CR LF, LF or CR alone.
// The rough forms: blanks around items and inside texts, commas inside
// quotes, quotes inside texts or followed by more, tabs, long texts, number
// items that are not numbers. Some texts are long, some empty.
inline std::string make_records(std::mt19937& random, int count, int number_count, int rough) {
    const auto chance = [&](int per_mille) { return static_cast<int>(random() % 1000) < per_mille; };
    const auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(options.begin()[random() % options.size()]);
    };
    std::string bytes = std::to_string(count) + (chance(500) ? "\r\n" : ",");
    for (int i = 1; i <= count; ++i) {
        const bool odd = chance(rough);
        std::string text = "KV" + std::to_string(1000000 + i);
        if (chance(30)) text = std::string(63 + random() % 4, 'A') + std::to_string(i);
        if (chance(10)) text.clear();
        if (chance(10)) text = std::to_string(random() % 100);
        if (odd) {
            text = pick({"K V", "KV,", "K\"V", "\tKV", "KV ", "K,V,W"}) + std::to_string(i);
            if (chance(100)) text.append(300, 'L');
        }
        const bool needs_quotes = text.find(',') != std::string::npos;
        if (needs_quotes || (text.find('"') == std::string::npos && chance(500))) {
            text = "\"" + text + "\"";
            if (odd && chance(200)) text += pick({"x", "  ", " ,", "\"\""});
        }
        bytes += text;
        for (int k = 0; k < number_count; ++k) {
            if (odd && chance(400)) {
                bytes += pick({" , ", " ,", "\t,", ",  ", " \r\n", ", \r\n "});
            } else {
                bytes += pick({",", ",", ",", ",", ",", ",", "\r\n", "\n", "\r", ",\r\n", "\r\n\r\n"});
            }
            switch (random() % 9) {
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
                case 4:
                    bytes += std::to_string(random() % 100) + pick({"E-", "E", "D", "e+"}) +
                             std::to_string(random() % 9);
                    break;
                case 5:
                    bytes += pick(
                        {"", ".5", "-0", "007", "1.", "10", "100", "9.999", "99999999", "16777217", "+3"});
                    break;
                case 6:
                    bytes += odd ? pick({"x", "--1", "1.2.3", "\"7\"", "1,5"}) : "1";
                    break;
                default:
                    bytes += std::to_string(random() % 1000) + "." + std::to_string(random() % 10);
                    break;
            }
        }
        bytes += pick({"\r\n", "\r\n", "\r\n", "\n", "\r\n\r\n", ","});
    }
    return bytes;
}

}  // namespace reader_test
