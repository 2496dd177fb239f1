// The data-file reader: over any bytes, every block scan finds the same
// records, texts, numbers and errors as reading item by item.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console.hpp"
#include "console/memory_file.hpp"
#include "datafile/block_scan.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/parallel_scan.hpp"
#include "datafile/range_filter.hpp"
#include "fuzz_input.hpp"

namespace {

using datafile::DataFileReader;
using datafile::RangeFilter;

struct Record {
    std::int64_t index = 0;
    std::string text;
    std::vector<float> numbers;
};

// One shape for both kinds of pass: scans fill records, finds fill found and after_found, and what
// a pass does not use keeps its default, so compare can check every field. found is 0 when no
// record matched, as records count from 1.
struct Outcome {
    std::vector<Record> records;  // as handed over: the numbers at the asked positions
    std::optional<std::string> error;
    std::int64_t found = 0;
    std::optional<float> after_found;
};

[[noreturn]] void disagree(const char* what, datafile::BlockScan scan) {
    std::fprintf(stderr, "block scan %s disagrees with reading item by item: %s\n",
                 std::string(datafile::block_scan_name(scan)).c_str(), what);
    std::abort();
}

// Compares bit patterns: 0.0 and -0.0 differ, and a NaN equals a NaN with the same bits, which ==
// would get the other way round.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Each pass opens a reader of its own, so no position or error carries over from one pass to the
// next.
DataFileReader open(const std::string& bytes, std::size_t piece) {
    return {std::make_unique<console::MemoryFile>("DATA1", bytes, piece), "fuzz"};
}

/// The numbers at `positions` as scan_records gives them: a position out of
/// order or range gives 0.
std::vector<float> at_positions(const std::vector<float>& numbers, const std::vector<int>& positions) {
    std::vector<float> values;
    int next = 0;
    for (int p : positions) {
        // next is the lowest position still allowed, so a repeated position gives 0 as well. With
        // numbers {5, 6, 7}, positions {2, 1, 3} give 7, 0, 0: 2 moves next to 3, 1 lies below it
        // and 3 is past the end.
        const bool usable = p >= next && p < static_cast<int>(numbers.size());
        values.push_back(usable ? numbers[static_cast<std::size_t>(p)] : 0.0F);
        if (usable) next = p + 1;
    }
    return values;
}

// The expected result for scan_by_block, built from single reads. Records kept before an error
// stay in the outcome, so a block scan must hand over the same ones before it fails.
Outcome scan_item_by_item(const std::string& bytes, std::size_t piece, int number_count,
                          const std::vector<int>& positions, const RangeFilter& filter, std::int64_t last) {
    Outcome outcome;
    DataFileReader reader = open(bytes, piece);
    const RangeFilter rule = filter.for_records(number_count);
    try {
        for (std::int64_t i = 1; i <= last; ++i) {
            reader.begin_record(i);
            Record record;
            record.index = i;
            record.text = std::string(reader.read_text());
            // Reads every number, asked for or not: a bad number outside the asked positions must
            // still give its error, and the filter may look at any of them.
            for (int k = 0; k < number_count; ++k) record.numbers.push_back(reader.read_number());
            // A filter position past the last number reads as 0.
            const auto number = [&](int p) {
                return p < number_count ? record.numbers[static_cast<std::size_t>(p)] : 0.0F;
            };
            if (rule.passes([&](std::size_t, const RangeFilter::Range& r) {
                    return r.contains(number(r.position));
                })) {
                // Done after the filter, whose positions count in the full record.
                record.numbers = at_positions(record.numbers, positions);
                outcome.records.push_back(std::move(record));
            }
        }
    } catch (const console::FatalError& e) {
        outcome.error = e.message() + " " + e.place();
    }
    return outcome;
}

Outcome scan_by_block(const std::string& bytes, std::size_t piece, int number_count,
                      const std::vector<int>& positions, const RangeFilter& filter, std::int64_t last) {
    Outcome outcome;
    DataFileReader reader = open(bytes, piece);
    try {
        (void)reader.scan_records(number_count, positions, filter, 1, last,
                                  [&](const DataFileReader::RecordView& view) {
                                      Record record;
                                      record.index = view.index;
                                      record.text = std::string(view.text);
                                      record.numbers.assign(view.values.begin(), view.values.end());
                                      outcome.records.push_back(std::move(record));
                                      return true;
                                  });
    } catch (const console::FatalError& e) {
        outcome.error = e.message() + " " + e.place();
    }
    return outcome;
}

Outcome find_item_by_item(const std::string& bytes, std::size_t piece, int number_count,
                          const std::string& text, std::int64_t last) {
    Outcome outcome;
    DataFileReader reader = open(bytes, piece);
    try {
        for (std::int64_t i = 1; i <= last; ++i) {
            reader.begin_record(i);
            if (reader.read_text() == text) {
                // Set before the number is read: if that read fails, the outcome holds both the
                // record and the error, as it does in find_by_block.
                outcome.found = i;
                if (number_count > 0) outcome.after_found = reader.read_number();
                return outcome;
            }
            for (int k = 0; k < number_count; ++k) (void)reader.read_number();
        }
    } catch (const console::FatalError& e) {
        outcome.error = e.message() + " " + e.place();
    }
    return outcome;
}

Outcome find_by_block(const std::string& bytes, std::size_t piece, int number_count, const std::string& text,
                      std::int64_t last) {
    Outcome outcome;
    DataFileReader reader = open(bytes, piece);
    try {
        outcome.found = reader.find_record(text, number_count, 1, last);
        // Reading on from the same reader checks that find_record leaves it just behind the
        // matching text.
        if (outcome.found != 0 && number_count > 0) outcome.after_found = reader.read_number();
    } catch (const console::FatalError& e) {
        outcome.error = e.message() + " " + e.place();
    }
    return outcome;
}

void compare(const Outcome& exact, const Outcome& block, datafile::BlockScan scan) {
    if (exact.error != block.error) disagree("the error", scan);
    if (exact.found != block.found) disagree("the record found", scan);
    if (exact.after_found.has_value() != block.after_found.has_value() ||
        (exact.after_found && !same(*exact.after_found, *block.after_found))) {
        disagree("the number behind the record found", scan);
    }
    if (exact.records.size() != block.records.size()) disagree("the number of records kept", scan);
    for (std::size_t i = 0; i < exact.records.size(); ++i) {
        const Record& a = exact.records[i];
        const Record& b = block.records[i];
        if (a.index != b.index || a.text != b.text || a.numbers.size() != b.numbers.size()) {
            disagree("a record kept", scan);
        }
        for (std::size_t k = 0; k < a.numbers.size(); ++k) {
            if (!same(a.numbers[k], b.numbers[k])) disagree("a number of a record kept", scan);
        }
    }
}

/// Interval ends: values near the numbers that files hold, or any float.
float bound(fuzz::FuzzInput& in) {
    constexpr float table[] = {0.0F, -0.0F, 1.0F,  -1.0F,  0.5F, 7.0F,  7.4F,  7.5F,
                               7.6F, 10.0F, 99.0F, 100.0F, 1e6F, -1e6F, 1e30F, 99999.0F};
    // Picks 0 to 15 take a table value, 16 to 19 four more bytes as a float: byte 27 gives pick 7
    // and so 7.5, byte 36 gives pick 16 and so any_float.
    const int pick = in.below(20);
    if (pick < 16) return table[pick];
    return in.any_float();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const int number_count = in.below(13);
    std::vector<int> positions(static_cast<std::size_t>(in.below(5)));
    // Up to two past the last valid position, unsorted and possibly repeated: with 3 numbers the
    // range is 0 to 4, of which 3 and 4 do not exist.
    for (int& p : positions) p = in.below(number_count + 2);
    RangeFilter filter(number_count);
    for (int r = in.below(4); r > 0; --r) {
        const int position = in.below(number_count + 2);
        // Two statements, because the order in which call arguments are evaluated is not fixed and
        // each bound uses up input bytes. Nothing puts lower below upper, so a range may be
        // reversed.
        const float lower = bound(in);
        const float upper = bound(in);
        filter.require(position, lower, upper);
    }
    constexpr std::size_t pieces[] = {0, 1, 3, 64, 4096};
    const std::size_t piece = pieces[in.below(5)];
    const std::int64_t last = 1 + in.below(40);
    const std::string wanted(in.piece(12));
    const std::string bytes(in.rest());

    const Outcome exact_scan = scan_item_by_item(bytes, piece, number_count, positions, filter, last);
    // The text looked for: one the file holds, or the fuzzer's own.
    std::string text = wanted;
    // A leading '=' asks for the text of a record the filter kept, chosen by the length of wanted:
    // "=abcd" with 3 such records takes index 5 % 3 = 2.
    if (!exact_scan.records.empty() && !wanted.empty() && wanted[0] == '=') {
        text = exact_scan.records[static_cast<std::size_t>(wanted.size()) % exact_scan.records.size()].text;
    }
    const Outcome exact_find = find_item_by_item(bytes, piece, number_count, text, last);

    // The block scan is a setting that outlasts this call, so it is put back at the end and each
    // input starts from the same one.
    const datafile::BlockScan before = datafile::block_scan_in_use();
    for (const datafile::BlockScan scan : datafile::available_block_scans()) {
        datafile::use_block_scan(scan);
        compare(exact_scan, scan_by_block(bytes, piece, number_count, positions, filter, last), scan);
        compare(exact_find, find_by_block(bytes, piece, number_count, text, last), scan);
        // Counted on several threads, in pieces small enough for the file
        // to make several.
        const datafile::ParallelScan in_use = datafile::parallel_scan_in_use();
        // Piece sizes run from 1 to 97 bytes: a file of 200 bytes gives 1 + 200 % 97 = 7.
        datafile::use_parallel_scan({3, 1 + bytes.size() % 97});
        compare(exact_find, find_by_block(bytes, piece, number_count, text, last), scan);
        // Put back inside the loop, so the next block scan's first two passes run under the usual
        // setting.
        datafile::use_parallel_scan(in_use);
    }
    datafile::use_block_scan(before);
    return 0;
}
