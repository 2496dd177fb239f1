// The part-number scan (DataFileReader::find_record): the records from the
// first asked on until one whose text equals the one looked for. A large
// file is first counted on several threads (parallel_count.hpp) and the
// stretch without the text passed over by its count; then the block kernels
// pass over the records in simple blocks, comparing only the texts at the
// candidates of the text's probe pair (probe_pair.hpp), and the records
// elsewhere are read item by item.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "block_kernels.hpp"
#include "datafile/data_file_reader.hpp"
#include "item_cursor.hpp"
#include "parallel_count.hpp"
#include "probe_pair.hpp"

namespace datafile {

namespace {

constexpr std::size_t block = block_kernels::block;

// Passes over the records from `index` on while they lie in simple blocks,
// the cursor at the start of a record, comparing the texts that the kernel
// cannot rule out. Returns true at a record whose text equals the one
// looked for, `index` naming it and the cursor behind its text; false
// otherwise, the cursor at the start of record `index` (> last when all
// were read) and `exact_until` set where they are read item by item. It
// looks at no byte from `until` (an offset in the file) on: it stops there
// too, the cursor at the start of the record in progress.
bool find_simple(ItemCursor& c, block_kernels::TextScan& s, std::int64_t& index, std::int64_t last,
                 std::size_t& exact_until,
                 std::uint64_t until = std::numeric_limits<std::uint64_t>::max()) {
    s.buf = c.buf;
    s.w = c.pos;
    s.lower = c.pos;
    s.state = {};
    s.in_record = 0;
    s.records_left = last - index + 1;
    s.window_left = 0;
    s.any_end = false;
    const std::int64_t start = index;
    const std::int64_t records = s.records_left;
    for (;;) {
        const auto dropped = static_cast<std::uint64_t>(c.dropped);
        const std::uint64_t room = until > dropped ? until - dropped : 0;
        s.end = room < c.end ? static_cast<std::size_t>(room) : c.end;
        const block_kernels::Stop stop = c.kernels.find_text(s);
        index = start + (records - s.records_left);
        c.record = index;
        switch (stop) {
            case block_kernels::Stop::matched:
                c.pos = s.match_end + 1;
                return true;
            case block_kernels::Stop::done:
                c.pos = block_kernels::record_start(s);
                c.record = last;
                return false;
            case block_kernels::Stop::not_simple:
                c.pos = block_kernels::record_start(s);
                exact_until = s.w + block;
                return false;
            case block_kernels::Stop::bytes:
                break;
        }
        c.pos = block_kernels::record_start(s);
        if (s.end < c.end) return false;
        bool added = false;
        const std::size_t shift = c.refill(added);
        s.w -= shift;
        // The bytes in front of the record in progress are gone.
        s.lower = c.pos;
        s.any_end = false;
        if (!added) {
            exact_until = c.end;
            return false;
        }
    }
}

// Over a large file: passes over the records from `index` on, the cursor
// at the start of one, that lie in the stretch ahead which
// count_clean_prefix counts on several threads (none of them has the text,
// and the file does not end in them), and reads on behind it. Returns false
// when it passed over nothing.
bool pass_over_counted(ItemCursor& c, const LookedFor& looked_for, int items, std::int64_t& index,
                       std::int64_t last) {
    if (c.tracking || c.pending_tail || index > last) return false;
    const std::optional<std::uint64_t> size = c.file->size();
    if (!size) return false;
    const auto from = static_cast<std::uint64_t>(c.dropped) + c.pos;
    const auto records = static_cast<std::uint64_t>(last - index) + 1;
    const auto per_record = static_cast<std::uint64_t>(items);
    const std::uint64_t need = records > std::numeric_limits<std::uint64_t>::max() / per_record
                                   ? std::numeric_limits<std::uint64_t>::max()
                                   : records * per_record;
    const CountedPrefix prefix =
        count_clean_prefix(*c.file, from, *size, looked_for, need, c.kernels, parallel_scan_in_use());
    if (prefix.end <= from || !c.move_to(prefix.end)) return false;
    index += static_cast<std::int64_t>(prefix.item_ends / per_record);
    // A record the stretch ends in has had its text: its numbers are read
    // on.
    const auto in_record = static_cast<std::int64_t>(prefix.item_ends % per_record);
    if (in_record > 0) {
        c.record = index;
        c.skip_numbers(items - in_record);
        ++index;
    }
    return true;
}

}  // namespace

std::int64_t DataFileReader::find_record(std::string_view text, int number_count, std::int64_t first,
                                         std::int64_t last) {
    ItemCursor& c = *cursor_;
    const int items = number_count + 1;
    // Nothing is drawn while the records are read: one presentation for all.
    c.present();
    block_kernels::TextScan scan;
    std::array<std::uint8_t, 2 * block> quotient{};
    std::array<std::uint8_t, 2 * block> remainder{};
    const bool simple = items >= 1 && items <= block_kernels::record_items_most;
    if (simple) {
        scan.text = text.data();
        scan.size = text.size();
        scan.items = items;
        for (std::size_t t = 0; t < quotient.size(); ++t) {
            quotient[t] = static_cast<std::uint8_t>(t / static_cast<std::size_t>(items));
            remainder[t] = static_cast<std::uint8_t>(t % static_cast<std::size_t>(items));
        }
        scan.quotient = quotient.data();
        scan.remainder = remainder.data();
        // A text with a separator, a blank or a quote is never that of a
        // record in simple blocks.
        if (text.find_first_of(",\r\n\" \t") != std::string_view::npos) {
            scan.mode = block_kernels::TextMode::never;
        } else if (text.empty()) {
            scan.mode = block_kernels::TextMode::every;
        } else {
            const ProbePair probe = rarest_pair(text, {c.buf + c.pos, std::min(c.end - c.pos, probe_sample)});
            scan.mode =
                probe.to_end ? block_kernels::TextMode::filtered_to_end : block_kernels::TextMode::filtered;
            scan.first_at = probe.first_at;
            scan.probe_at = probe.distance;
            // A text starting in a block ends (with a closing quote and the
            // end after it) at most this many blocks on.
            scan.window_blocks = static_cast<int>((text.size() + block) / block) + 1;
        }
    }
    std::size_t exact_until = 0;
    std::int64_t index = first;
    // A large file is first counted on several threads, where it can be.
    bool tried_pieces = scan.mode != block_kernels::TextMode::filtered &&
                        scan.mode != block_kernels::TextMode::filtered_to_end;
    bool scanned_first = false;
    while (index <= last) {
        if (simple && !c.pending_tail && c.pos >= exact_until) {
            if (!tried_pieces) {
                // The first piece in sequence: a text near the start of
                // the file is found there without a thread started.
                if (!scanned_first) {
                    scanned_first = true;
                    const auto from = static_cast<std::uint64_t>(c.dropped) + c.pos;
                    const std::uint64_t piece = std::max<std::size_t>(parallel_scan_in_use().piece_bytes, 1);
                    if (find_simple(c, scan, index, last, exact_until, from + piece)) return index;
                    if (index > last) break;
                    if (c.pos < exact_until) continue;
                }
                tried_pieces = true;
                if (pass_over_counted(c,
                                      {text, scan.first_at, scan.probe_at,
                                       scan.mode == block_kernels::TextMode::filtered_to_end},
                                      items, index, last)) {
                    exact_until = 0;
                    continue;
                }
            }
            if (find_simple(c, scan, index, last, exact_until)) return index;
            if (index > last) break;
        }
        c.record = index;
        if (c.read_text() == text) return index;
        c.skip_numbers(number_count);
        ++index;
    }
    return 0;
}

}  // namespace datafile
