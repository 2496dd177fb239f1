// The record scan (DataFileReader::scan_records): the records of a text and
// numbers, found by the block kernels (block_kernels.hpp) where the buffer
// holds them in simple blocks and item by item from a block that is not
// simple on, up to the end of the record that holds its last byte. Only the
// numbers asked for or tested are converted; the intervals are asked in the
// order of interval_order.hpp.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "block_kernels.hpp"
#include "console/item_syntax.hpp"
#include "datafile/data_file_reader.hpp"
#include "interval_order.hpp"
#include "item_cursor.hpp"
#include "number_range.hpp"
#include "parallel_search.hpp"

namespace datafile {

namespace {

constexpr std::size_t block = block_kernels::block;

enum class Next { more, stop };

// Whether records of `items` items are found by the block kernels.
bool block_kernels_simple(int items) {
    return items >= 1 && items <= block_kernels::record_items_most;
}

// The text of a record found block by block, its quotes taken off; the
// record starts at the cursor's position.
std::string_view record_text(const ItemCursor& c, const std::uint32_t* ends) {
    std::string_view text = c.item_between(c.pos, ends[0]);
    if (!text.empty() && text.front() == console::text_quote) text = text.substr(1, text.size() - 2);
    return text;
}

// Number `position` (from 0) of such a record.
float record_number(const ItemCursor& c, const std::uint32_t* ends, int position) {
    const auto k = static_cast<std::size_t>(position);
    return console::number_item_value_padded(c.item_between(ends[k] + 1, ends[k + 1]));
}

// The records from `index` on (up to `last`) while they lie in simple
// blocks, the cursor at the start of a record: find_records passes over
// those that the tests of `s` rule out, `on_record(index, ends)` gets the
// ends of the items of each other one with the cursor at its start.
// Advances `index` and the cursor. Where a block is not simple, leaves the
// cursor at the start of the record in which it lies and sets `exact_until`
// behind it.
template <class OnRecord>
Next scan_simple(ItemCursor& c, block_kernels::RecordScan& s, std::int64_t& index, std::int64_t last,
                 std::size_t& exact_until, OnRecord& on_record) {
    s.buf = c.buf;
    s.records_left = last - index + 1;
    block_kernels::restart(s, c.pos);
    const std::int64_t start = index;
    const std::int64_t records = s.records_left;
    for (;;) {
        s.end = c.end;
        const block_kernels::Stop stop = c.kernels.find_records(s);
        index = start + (records - s.records_left);
        c.record = index;
        switch (stop) {
            case block_kernels::Stop::matched: {
                const std::int64_t found = index - 1;
                c.record = found;
                c.pos = s.found_start;
                const number_range::Range* const range = s.range;
                const Next next = on_record(found, s.ends.data());
                c.pos = s.start;
                if (next != Next::more) {
                    index = found;
                    return next;
                }
                // The blocks read so far were listed for another test.
                if (s.range != range) block_kernels::restart(s, c.pos);
                continue;
            }
            case block_kernels::Stop::done:
                c.pos = s.start;
                return Next::more;
            case block_kernels::Stop::not_simple:
                c.pos = s.start;
                exact_until = s.w + block;
                return Next::more;
            case block_kernels::Stop::bytes:
                break;
        }
        c.pos = s.start;
        bool added = false;
        c.refill(added);
        if (!added) {
            exact_until = c.end;
            return Next::more;
        }
        block_kernels::restart(s, c.pos);
    }
}

// Reads the records `first` to `last` of `items` items each: block by
// block through scan_simple where it can, `exact(index)` reads one item
// by item elsewhere. Returns the index of the record at which one of
// them said stop, 0 when all were read.
template <class OnRecord, class Exact>
std::int64_t read_records(ItemCursor& c, int items, block_kernels::RecordScan& scan, std::int64_t first,
                          std::int64_t last, OnRecord&& on_record, Exact&& exact) {
    const bool simple = items >= 1 && items <= block_kernels::record_items_most;
    if (simple) block_kernels::set_items(scan, static_cast<std::uint32_t>(items));
    std::size_t exact_until = 0;
    std::int64_t index = first;
    while (index <= last) {
        if (simple && !c.pending_tail && c.pos >= exact_until) {
            if (scan_simple(c, scan, index, last, exact_until, on_record) != Next::more) return index;
            if (index > last) break;
        }
        c.record = index;
        if (exact(index) != Next::more) return index;
        ++index;
    }
    return 0;
}

// Over a large file: the records from `index` on (up to `last`), the cursor
// at the start of one, searched in pieces on several threads
// (parallel_search.hpp). A piece that starts and ends at record ends and
// in which no record can pass is passed over by its count; the records
// ending in any other one are read by `in_sequence(from, to)`, which hands
// over what passes. From the first piece that cannot be used (or that
// reaches beyond `last`) on, the records are read in sequence. Returns what
// in_sequence returned where a visitor said stop, else 0 with `index` and
// the cursor at the first record not read.
template <class InSequence>
std::int64_t search_in_pieces(ItemCursor& c, const SearchTests& tests, std::int64_t& index, std::int64_t last,
                              InSequence&& in_sequence) {
    if (c.tracking || c.pending_tail || !block_kernels_simple(tests.items)) return 0;
    const std::optional<std::uint64_t> size = c.file->size();
    const auto from = static_cast<std::uint64_t>(c.dropped) + c.pos;
    const ParallelScan scan = parallel_scan_in_use();
    if (!size || *size <= from || !PieceSearch::worth(*size - from, scan)) return 0;
    PieceSearch search(*c.file, from, *size, tests, c.kernels, scan);
    const auto per_record = static_cast<std::uint64_t>(tests.items);
    std::uint64_t at = from;     // where the next piece must start
    std::uint64_t phase = 0;     // item ends of the record in progress there
    std::int64_t passed = 0;     // records passed over behind the cursor
    // The cursor to `at`, behind the records passed over; false when the
    // file cannot be moved there (the cursor stays, and so does `index`).
    const auto catch_up = [&] {
        if (passed == 0) return true;
        const bool moved = c.move_to(at);
        if (moved) index += passed;
        passed = 0;
        return moved;
    };
    for (;;) {
        const std::optional<SearchPiece> piece = search.next();
        if (!piece || !piece->usable || piece->start != at) break;
        const std::uint64_t ends = phase + piece->item_ends;
        const auto records = static_cast<std::int64_t>(ends / per_record);
        if (records > last - (index + passed) + 1) break;
        // The piece decided its records taking its start for a record's.
        if (phase == 0 && ends % per_record == 0 && !piece->may_pass) {
            passed += records;
            at = piece->end;
            continue;
        }
        if (!catch_up()) return 0;
        if (records > 0) {
            if (const std::int64_t stopped = in_sequence(index, index + records - 1); stopped != 0) return stopped;
            index += records;
        }
        phase = ends % per_record;
        at = piece->end;
    }
    (void)catch_up();
    c.record = index;
    return 0;
}

}  // namespace

struct DataFileReader::RecordItems {
    const ItemCursor* cursor = nullptr;
    const std::uint32_t* ends = nullptr;  // a record found block by block
    const float* numbers = nullptr;       // ... or read item by item, all converted
    const std::string* texts = nullptr;   // the item-by-item record's number texts, one after another
    const std::size_t* text_ends = nullptr;  // ... and where each ends in them
    int count = 0;                        // its numbers

    [[nodiscard]] float number(int position) const {
        if (position < 0 || position >= count) return 0.0F;
        if (numbers != nullptr) return numbers[position];
        return record_number(*cursor, ends, position);
    }
    [[nodiscard]] std::string_view number_text(int position) const {
        if (position < 0 || position >= count) return {};
        const auto k = static_cast<std::size_t>(position);
        if (numbers != nullptr) {
            const std::size_t begin = k == 0 ? 0 : text_ends[k - 1];
            return std::string_view(*texts).substr(begin, text_ends[k] - begin);
        }
        // In simple blocks a number item runs from behind one end to the next.
        return cursor->item_between(ends[k] + 1, ends[k + 1]);
    }
};

float DataFileReader::RecordView::number(int position) const {
    return items != nullptr ? items->number(position) : 0.0F;
}

std::string_view DataFileReader::RecordView::number_text(int position) const {
    return items != nullptr ? items->number_text(position) : std::string_view();
}

std::int64_t DataFileReader::scan_records(int number_count, std::span<const int> positions,
                                          const RangeFilter& filter, std::int64_t first, std::int64_t last,
                                          const std::function<bool(const RecordView&)>& visit) {
    if (first > last) return 0;
    ItemCursor& c = *cursor_;
    constexpr auto most = static_cast<std::size_t>(block_kernels::record_items_most);
    const int count = std::max(number_count, 0);
    // The asked positions in reading order; one out of order or range is
    // -1 and gives 0.
    const std::size_t wanted = std::min(positions.size(), most);
    std::array<int, most> at{};
    int next = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        const bool usable = positions[i] >= next && positions[i] < count;
        at[i] = usable ? positions[i] : -1;
        if (usable) next = positions[i] + 1;
    }
    // The intervals on numbers the records have, each with what its bounds
    // decide from the digits alone.
    const RangeFilter tested = filter.for_records(count);
    std::vector<number_range::Range> tests;
    for (const RangeFilter::Range& range : tested.ranges()) tests.emplace_back(range.lower, range.upper);
    const std::span<const RangeFilter::Range> ranges = tested.ranges();
    IntervalOrder order(tests, ranges);
    // The block scan asks every record the first interval once the order
    // is set: a record whose number it rules out is not handed to the test
    // below. (Its lists are too large for the stack of a thread.)
    const auto scan = std::make_unique<block_kernels::RecordScan>();
    scan->rule_out_all = tested.none_passes();
    std::array<float, most> values{};
    std::vector<float> numbers(static_cast<std::size_t>(count));  // a record read item by item
    std::string exact_text;  // its text, which must outlive the reading of its numbers
    std::string number_texts;  // ... and its numbers' texts, one after another
    std::vector<std::size_t> number_text_ends(static_cast<std::size_t>(count));
    RecordItems items;
    items.cursor = &c;
    items.count = count;
    RecordView view;
    view.values = std::span<const float>(values.data(), wanted);
    view.items = &items;
    // What visit draws is presented before the next record is read.
    c.present();
    bool visited = false;
    const auto hand_over = [&](std::int64_t index, std::string_view text) {
        view.index = index;
        view.text = text;
        visited = true;
        return visit(view) ? Next::more : Next::stop;
    };
    const auto after_visit = [&] {
        if (visited) {
            visited = false;
            c.present();
        }
    };
    const auto on_record = [&](std::int64_t index, const std::uint32_t* ends) {
        after_visit();
        if (tested.none_passes()) return Next::more;
        // The intervals in their order ask the bytes of their numbers
        // (behind the previous end); the numbers they leave undecided
        // are converted after that, line ends in front taken off.
        const bool sampling = order.sampling();
        std::uint64_t undecided = 0;
        bool ruled_out = false;
        for (const IntervalOrder::Asked& a : order.asked()) {
            const std::size_t begin = ends[a.at] + 1;
            const number_range::Decision decision =
                a.range->decide({c.buf + begin, ends[a.at + 1] - begin});
            if (decision == number_range::out) {
                if (!sampling) return Next::more;
                order.ruled_out(a.test);
                ruled_out = true;
            }
            undecided |= static_cast<std::uint64_t>(decision == number_range::convert) << (a.test % 64);
        }
        if (sampling && order.record_asked() && !order.asked().empty()) {
            scan->range = order.asked().front().range;
            scan->at = static_cast<std::uint32_t>(order.asked().front().at);
        }
        if (ruled_out) return Next::more;
        bool passes = true;
        for (std::size_t j = 0; undecided != 0 && passes && j < tests.size(); ++j) {
            if ((undecided >> (j % 64) & 1) == 0) continue;
            const auto k = static_cast<std::size_t>(ranges[j].position);
            passes = tests[j].contains(
                console::number_item_value_padded(c.item_between(ends[k] + 1, ends[k + 1])));
        }
        if (!passes) return Next::more;
        for (std::size_t i = 0; i < wanted; ++i) {
            values[i] = at[i] < 0 ? 0.0F : record_number(c, ends, at[i]);
        }
        items.ends = ends;
        items.numbers = nullptr;
        const Next next = hand_over(index, record_text(c, ends));
        // The block scan reads on without a word: what visit drew is
        // presented first.
        if (next == Next::more && index < last) after_visit();
        return next;
    };
    const auto exact = [&](std::int64_t index) {
        after_visit();
        exact_text.assign(c.read_text());
        number_texts.clear();
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            number_texts.append(c.number_item(&numbers[k]));
            number_text_ends[k] = number_texts.size();
        }
        const bool passes = tested.passes([&](std::size_t, const RangeFilter::Range& range) {
            return range.contains(numbers[static_cast<std::size_t>(range.position)]);
        });
        if (!passes) return Next::more;
        for (std::size_t i = 0; i < wanted; ++i) {
            values[i] = at[i] < 0 ? 0.0F : numbers[static_cast<std::size_t>(at[i])];
        }
        items.numbers = numbers.data();
        items.texts = &number_texts;
        items.text_ends = number_text_ends.data();
        return hand_over(index, exact_text);
    };
    const int items_each = number_count + 1;
    const auto in_sequence = [&](std::int64_t from, std::int64_t to) {
        return read_records(c, items_each, *scan, from, to, on_record, exact);
    };
    // The first records in sequence: they set the order of the intervals.
    // A large file is then searched in pieces where it can be (not when
    // every record passes: each would be handed over).
    const std::int64_t sampled = last - first < IntervalOrder::sample ? last : first + IntervalOrder::sample - 1;
    const auto sample_from = static_cast<std::uint64_t>(c.dropped) + c.pos;
    if (const std::int64_t stopped = in_sequence(first, sampled); stopped != 0) return stopped;
    std::int64_t index = sampled + 1;
    if (index > last) return 0;
    if (tested.none_passes() || (!tests.empty() && !order.sampling())) {
        // The rest of about a piece in sequence too, its records reckoned
        // from the sample's bytes: a search that meets its devices near the
        // start of the file is done there without a thread started.
        const auto sample_to = static_cast<std::uint64_t>(c.dropped) + c.pos;
        const std::uint64_t piece = PieceSearch::piece_bytes(parallel_scan_in_use());
        if (sample_to > sample_from && piece > sample_to - sample_from) {
            const auto in_piece = static_cast<std::int64_t>(
                piece / ((sample_to - sample_from) / static_cast<std::uint64_t>(sampled - first + 1) + 1));
            const std::int64_t upto = std::min(last, first + in_piece - 1);
            if (upto >= index) {
                if (const std::int64_t stopped = in_sequence(index, upto); stopped != 0) return stopped;
                index = upto + 1;
                if (index > last) return 0;
            }
        }
        SearchTests search{items_each, tests, ranges, nullptr, 0, tested.none_passes()};
        if (!tested.none_passes()) {
            search.first = order.asked().front().range;
            search.first_at = order.asked().front().at;
        }
        if (const std::int64_t stopped = search_in_pieces(c, search, index, last, in_sequence); stopped != 0)
            return stopped;
    }
    return in_sequence(index, last);
}

}  // namespace datafile
