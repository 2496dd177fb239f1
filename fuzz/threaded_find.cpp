// The part-number scan counted on several threads, over real files read at
// offsets (pread, as the programs read them): whatever the file holds, it
// finds the same record, stands at the same place behind it and fails with
// the same error at the same record as the scan on one thread. The same for
// the record scan searched in pieces: the same records handed over in the
// same order with the same numbers, the same stop and the same error.
//
// The file is a head, a middle repeated up to a few thousand times and a
// tail, so that small inputs make files of many pieces and long runs of
// records alike; the pieces are small enough for most files to make several.
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console.hpp"
#include "datafile/block_scan.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/parallel_scan.hpp"
#include "datafile/range_filter.hpp"
#include "fuzz_input.hpp"
#include "dos/dos_files.hpp"

namespace {

const std::filesystem::path& work_directory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "datalith-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(work_directory(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// What a look-up found, and what the reader read behind it.
struct Outcome {
    std::int64_t found = 0;
    std::optional<std::string> error;
    std::vector<std::string> behind;  // the found record's numbers, then the next text, as read
    bool at_end = false;
};

Outcome look_up(const std::string& text, int number_count, std::int64_t last, datafile::ParallelScan scan) {
    datafile::use_parallel_scan(scan);
    Outcome outcome;
    datafile::DataFileReader reader(dos::open_dos_file(work_directory(), "DATA1", "fuzz"), "fuzz");
    try {
        (void)reader.read_number();
        outcome.found = reader.find_record(text, number_count, 1, last);
        outcome.at_end = reader.at_end();
        if (outcome.found != 0) {
            for (int k = 0; k < number_count; ++k) outcome.behind.emplace_back(reader.read_number_text());
            if (!reader.at_end()) outcome.behind.emplace_back(reader.read_text());
        }
    } catch (const console::FatalError& e) {
        outcome.error = e.message() + " " + e.place();
    }
    return outcome;
}

// What a search handed over, where it stopped and what the reader read
// behind the stop.
struct Searched {
    std::vector<std::string> handed;
    std::int64_t stopped = 0;
    std::optional<std::string> behind;
    std::optional<std::string> error;
    bool operator==(const Searched&) const = default;
};

Searched search(int number_count, std::int64_t last, const datafile::RangeFilter& filter, std::size_t stop_after,
                datafile::ParallelScan scan) {
    datafile::use_parallel_scan(scan);
    Searched searched;
    datafile::DataFileReader reader(dos::open_dos_file(work_directory(), "DATA1", "fuzz"), "fuzz");
    const std::array positions{0, number_count - 1};
    try {
        (void)reader.read_number();
        searched.stopped = reader.scan_records(
            number_count, positions, filter, 1, last, [&](const datafile::DataFileReader::RecordView& view) {
                std::string seen = std::to_string(view.index) + " " + std::string(view.text);
                for (const float value : view.values) seen += " " + std::to_string(value);
                searched.handed.push_back(seen);
                return searched.handed.size() != stop_after;
            });
        if (searched.stopped != 0 && !reader.at_end()) searched.behind = std::string(reader.read_text());
    } catch (const console::FatalError& e) {
        searched.error = e.message() + " " + e.place();
    }
    return searched;
}

// The text of record `index` read item by item, if the file holds it.
std::optional<std::string> text_of(std::int64_t index, int number_count) {
    datafile::DataFileReader reader(dos::open_dos_file(work_directory(), "DATA1", "fuzz"), "fuzz");
    try {
        (void)reader.read_number();
        for (std::int64_t i = 1; i < index; ++i) {
            (void)reader.read_text();
            reader.skip_items(number_count);
        }
        return std::string(reader.read_text());
    } catch (const console::FatalError&) {
        return std::nullopt;
    }
}

[[noreturn]] void disagree(const char* what, const datafile::ParallelScan& scan) {
    std::fprintf(stderr, "%u threads in pieces of %zu bytes disagree with one thread: %s\n", scan.threads,
                 scan.piece_bytes, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::vector<datafile::BlockScan> scans = datafile::available_block_scans();
    const datafile::BlockScan block_scan =
        scans[static_cast<std::size_t>(in.below(static_cast<int>(scans.size())))];
    const int number_count = in.below(13);
    const datafile::ParallelScan threaded{2U + static_cast<unsigned>(in.below(3)),
                                          1 + (static_cast<std::size_t>(in.byte()) << 8 | in.byte()) % 4096};
    const std::int64_t last = 1 + (static_cast<std::int64_t>(in.byte()) << 8 | in.byte());
    const std::string wanted(in.piece(12));
    const std::string head(in.piece());
    const std::string middle(in.piece());
    const int repeats = (in.byte() << 8 | in.byte()) % 4000;
    // The search: an interval on one number (or on the record's first and
    // last), and after how many records handed over the visitor stops (0:
    // never).
    datafile::RangeFilter filter;
    const int position = in.below(number_count + 1);
    const float lower = static_cast<float>(in.byte() - 128) / 4.0F;
    const float upper = lower + static_cast<float>(in.byte()) / 8.0F;
    filter.require(position, lower, upper);
    if (in.below(2) == 1 && number_count > 0) filter.require(number_count - 1, -static_cast<float>(in.byte()), 1e6F);
    const auto stop_after = static_cast<std::size_t>(in.below(20));
    const std::string tail(in.rest());

    {
        std::ofstream out(work_directory() / "DATA1", std::ios::binary | std::ios::trunc);
        out << head;
        for (int i = 0; i < repeats; ++i) out << middle;
        out << tail;
        if (!out) std::abort();
    }
    // The text looked for: that of a record the file holds ("=" and the
    // record's number), or the fuzzer's own.
    std::string text = wanted;
    if (wanted.size() >= 2 && wanted[0] == '=') {
        const std::int64_t index = 1 + static_cast<unsigned char>(wanted[1]) % last;
        if (std::optional<std::string> held = text_of(index, number_count)) text = *held;
    }

    const datafile::BlockScan block_scan_before = datafile::block_scan_in_use();
    const datafile::ParallelScan before = datafile::parallel_scan_in_use();
    datafile::use_block_scan(block_scan);
    const Outcome one = look_up(text, number_count, last, {1, 1});
    const Outcome several = look_up(text, number_count, last, threaded);
    const Searched searched_one = search(number_count, last, filter, stop_after, {1, 1});
    const Searched searched_several = search(number_count, last, filter, stop_after, threaded);
    datafile::use_parallel_scan(before);
    datafile::use_block_scan(block_scan_before);

    if (one.error != several.error) disagree("the error", threaded);
    if (one.found != several.found) disagree("the record found", threaded);
    if (one.behind != several.behind) disagree("what stands behind the record found", threaded);
    if (one.at_end != several.at_end) disagree("whether the file ends behind the text found", threaded);
    if (searched_one.error != searched_several.error) disagree("the search's error", threaded);
    if (searched_one.handed != searched_several.handed) disagree("the records the search handed over", threaded);
    if (searched_one.stopped != searched_several.stopped) disagree("where the search stopped", threaded);
    if (searched_one.behind != searched_several.behind) disagree("what stands behind the search's stop", threaded);
    return 0;
}
