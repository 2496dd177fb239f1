// The data-file item reader. The file streams through one fixed buffer; an
// item is looked at where it lies in the buffer, and only an item that runs
// over the end of the buffer moves to its front before more is read.
// Skipping takes the block kernels' masks (comma, line end, blank) of 64
// bytes at a time and counts item ends with a few bit operations per block.
// Whole records (find_record, scan_records) are found by the block kernels of
// block_kernels.hpp where the buffer holds them in simple blocks, and item
// by item elsewhere.
#include "datafile/data_file_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "block_kernels.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "number_range.hpp"
#include "parallel_count.hpp"

namespace datafile {

namespace {

constexpr char end_of_file_byte = 0x1A;
constexpr std::size_t block = 64;

// Character classes of the item syntax, as sets of classes to stop at.
enum : std::uint8_t { blank = 1, line_end = 2, comma = 4, quote = 8 };

inline bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

inline bool in_classes(char c, std::uint8_t classes) {
    return ((classes & blank) != 0 && console::is_blank(c)) ||
           ((classes & line_end) != 0 && is_line_end(c)) || ((classes & comma) != 0 && c == ',') ||
           ((classes & quote) != 0 && c == console::text_quote);
}

// Bit i: byte i of the block with masks `m` is of one of the classes in `stop`.
template <std::uint8_t stop>
inline std::uint64_t class_bits(const block_kernels::Masks& m) {
    std::uint64_t bits = 0;
    if constexpr ((stop & comma) != 0) bits |= m.commas;
    if constexpr ((stop & line_end) != 0) bits |= m.separators & ~m.commas;
    if constexpr ((stop & blank) != 0) bits |= m.blank_bits;
    if constexpr ((stop & quote) != 0) bits |= m.quotes;
    return bits;
}

inline std::uint64_t valid_bits(std::size_t n) {
    return n >= block ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

inline int bit_count(std::uint64_t x) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    // Without the instruction, std::popcount becomes a library call.
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#else
    return std::popcount(x);
#endif
}

// The position of the k-th (from 1) set bit of x, which has at least k.
inline int nth_bit(std::uint64_t x, std::int64_t k) {
    for (std::int64_t i = 1; i < k; ++i) x &= x - 1;
    return std::countr_zero(x);
}

// The pair of characters of a looked-for text by which the part-number
// scan finds its candidates: the one at `first_at` and the one `distance`
// behind it (less than a block).
struct Probe {
    std::size_t first_at = 0;
    std::size_t distance = 0;
};

// The bytes in front of a scan in which the pairs are counted.
constexpr std::size_t probe_sample = 8192;

// The pair of `text` that stands least often in `sample` (a catalogue's
// first records): part numbers share their first characters, so a pair
// fixed in advance may stand in most records. Among pairs as rare, the one
// of the rarest characters. Pairs are taken among the text's first and last
// characters.
Probe rarest_pair(std::string_view text, std::string_view sample) {
    const std::size_t n = text.size();
    if (n < 2) return {};
    constexpr std::size_t edge = 12;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < edge || i + edge >= n) at.push_back(i);
    }
    std::array<std::uint32_t, 256> bytes{};
    for (const char c : sample) ++bytes[static_cast<unsigned char>(c)];
    // pairs[x * at.size() + y]: how often text[at[x]] stands with
    // text[at[y]] that far behind.
    std::vector<std::uint32_t> pairs(at.size() * at.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        for (std::size_t x = 0; x < at.size(); ++x) {
            if (sample[i] != text[at[x]]) continue;
            for (std::size_t y = x + 1; y < at.size() && at[y] - at[x] < block; ++y) {
                const std::size_t j = i + at[y] - at[x];
                pairs[x * at.size() + y] +=
                    static_cast<std::uint32_t>(j < sample.size() && sample[j] == text[at[y]]);
            }
        }
    }
    Probe best{0, std::min(n - 1, block - 1)};
    std::uint64_t best_score = ~std::uint64_t{0};
    for (std::size_t x = 0; x < at.size(); ++x) {
        for (std::size_t y = x + 1; y < at.size() && at[y] - at[x] < block; ++y) {
            const std::uint64_t score = (std::uint64_t{pairs[x * at.size() + y]} << 32) +
                                        bytes[static_cast<unsigned char>(text[at[x]])] +
                                        bytes[static_cast<unsigned char>(text[at[y]])];
            if (score < best_score) {
                best_score = score;
                best = {at[x], at[y] - at[x]};
            }
        }
    }
    return best;
}

}  // namespace

struct DataFileReader::Impl {
    std::unique_ptr<console::InputFile> file;
    std::string program;
    std::string name;
    std::function<void()> between_records;
    const block_kernels::Kernels& kernels = block_kernels::current();
    // The buffer, with padding so that a block can always be loaded from
    // any position inside it.
    std::unique_ptr<char[]> storage;
    char* buf = nullptr;
    std::size_t pos = 0;  // next unread byte
    std::size_t end = 0;  // end of the bytes read
    bool eof = false;     // nothing more to read (end of file or 0x1A seen)
    // The last item ended at a blank or a closing quote: blanks and then one
    // comma still belong to it.
    bool pending_tail = false;
    std::int64_t record = 0;
    std::string spill;  // a text item longer than the buffer, cut
    // Item positions (track_positions): bytes moved out of the buffer's
    // front so far, and the line ends counted up to `counted` (a file offset).
    bool tracking = false;
    std::int64_t dropped = 0;
    std::int64_t counted = 0;
    std::int64_t lines = 0;       // line feeds before `counted`
    std::int64_t line_start = 0;  // offset of the byte behind the last of them
    std::string exact_text;       // the text of a record read item by item

    Impl(std::unique_ptr<console::InputFile> input, std::string program_name, std::function<void()> between)
        : file(std::move(input)),
          program(std::move(program_name)),
          name(file->name()),
          between_records(std::move(between)),
          storage(new char[buffer_size + block_kernels::padding]()),
          buf(storage.get()) {}

    void present() const {
        if (between_records) between_records();
    }

    [[noreturn]] void past_end() const { console::fatal(console::message::input_past_end, place()); }

    [[nodiscard]] std::string place() const {
        std::string text = "in " + program + " reading " + name;
        if (record > 0) text += ", record " + std::to_string(record);
        return text;
    }

    // Moves the bytes from `pos` on to the front and reads more behind them.
    // Returns false when nothing could be added: the end of the file, or a
    // buffer full of one item.
    bool fill() {
        if (eof) return false;
        const std::size_t kept = end - pos;
        if (pos > 0) {
            if (tracking) count_lines(pos);
            dropped += static_cast<std::int64_t>(pos);
            if (kept > 0) std::memmove(buf, buf + pos, kept);
            pos = 0;
            end = kept;
        }
        if (end == buffer_size) return false;
        const std::size_t n = file->read(std::span<char>(buf + end, buffer_size - end));
        if (n == 0) {
            eof = true;
            return false;
        }
        std::size_t taken = n;
        if (const void* z = std::memchr(buf + end, end_of_file_byte, n)) {
            taken = static_cast<std::size_t>(static_cast<const char*>(z) - (buf + end));
            eof = true;
        }
        end += taken;
        return taken > 0;
    }

    // Counts the line feeds of the buffer up to `to`.
    void count_lines(std::size_t to) {
        for (auto i = static_cast<std::size_t>(counted - dropped); i < to; ++i) {
            if (buf[i] == '\n') {
                ++lines;
                line_start = dropped + static_cast<std::int64_t>(i) + 1;
            }
        }
        counted = std::max(counted, dropped + static_cast<std::int64_t>(to));
    }

    // Skips what stands between the last item and the next one. Returns
    // false at the end of the file.
    bool begin_item() {
        if (pending_tail) {
            pending_tail = false;
            for (;;) {
                while (pos < end && console::is_blank(buf[pos])) ++pos;
                if (pos < end || !fill()) break;
            }
            if (pos < end && buf[pos] == ',') ++pos;
        }
        for (;;) {
            while (pos < end && (console::is_blank(buf[pos]) || is_line_end(buf[pos]))) ++pos;
            if (pos < end) return true;
            if (!fill()) return false;
        }
    }

    // The length of the item from `pos` up to the first byte of one of the
    // classes in `stop`, reading more as needed; `found` tells whether such
    // a byte ends it (false: the end of the file, or a full buffer).
    template <std::uint8_t stop>
    std::size_t scan_to(std::size_t from, bool& found) {
        std::size_t i = from;
        for (;;) {
            while (pos + i < end) {
                const std::size_t n = std::min(block, end - pos - i);
                const std::uint64_t hits =
                    class_bits<stop>(kernels.item_masks(buf + pos + i)) & valid_bits(n);
                if (hits != 0) {
                    found = true;
                    return i + static_cast<std::size_t>(std::countr_zero(hits));
                }
                i += n;
            }
            if (!fill()) {
                found = false;
                return i;
            }
        }
    }

    // After a full buffer: drops the rest of an overlong item up to a byte
    // of `stop`; returns whether one was found (false: end of file).
    bool drop_to(std::uint8_t stop) {
        for (;;) {
            while (pos < end && !in_classes(buf[pos], stop)) ++pos;
            if (pos < end) return true;
            pos = end;
            if (!fill()) return false;
        }
    }

    std::string_view read_text() {
        if (!begin_item()) past_end();
        bool found = false;
        if (buf[pos] == console::text_quote) {
            const std::size_t length = scan_to<quote | line_end>(1, found);
            std::string_view text(buf + pos + 1, length - 1);
            if (!found && pos == 0 && end == buffer_size) {
                spill.assign(text);
                pos = end;
                found = drop_to(quote | line_end);
                text = spill;
            } else {
                pos += length;
            }
            // A closing quote belongs to the item, a line end does not.
            if (found && buf[pos] == console::text_quote) {
                ++pos;
                pending_tail = true;
            }
            return text;
        }
        const std::size_t length = scan_to<comma | line_end>(0, found);
        std::string_view text(buf + pos, length);
        if (!found && pos == 0 && end == buffer_size) {
            spill.assign(text);
            pos = end;
            found = drop_to(comma | line_end);
            text = spill;
        } else {
            pos += length;
        }
        if (found && buf[pos] == ',') ++pos;
        return text;
    }

    float read_number() {
        float value = 0.0F;
        (void)number_item(&value);
        return value;
    }

    // The next number item as it stands in the file (cut to the buffer's
    // size), and its value when `value` is given.
    std::string_view number_item(float* value) {
        if (!begin_item()) past_end();
        bool found = false;
        const std::size_t length = scan_to<comma | line_end | blank>(0, found);
        std::string_view text(buf + pos, length);
        if (value != nullptr) *value = console::number_item_value_padded(text);
        pos += length;
        if (!found && pos == buffer_size) {
            // An item longer than the buffer: its start gave the value.
            spill.assign(text);
            text = spill;
            found = drop_to(comma | line_end | blank);
        }
        if (found) {
            if (buf[pos] == ',') {
                ++pos;
            } else if (console::is_blank(buf[pos])) {
                ++pos;
                pending_tail = true;
            }
        }
        return text;
    }

    void skip_numbers(std::int64_t count) {
        if (count <= 0) return;
        // The state between blocks: inside an item, or in the blanks behind
        // one (which may still be followed by the comma that belongs to it).
        bool in_item = false;
        bool in_tail = pending_tail;
        pending_tail = false;
        for (;;) {
            if (pos == end && !fill()) {
                // The end of the file ends the item in progress.
                if (in_item) --count;
                if (count > 0) past_end();
                return;
            }
            const std::size_t n = std::min(block, end - pos);
            const std::uint64_t valid = valid_bits(n);
            const char* p = buf + pos;
            const block_kernels::Masks masks = kernels.item_masks(p);
            const std::uint64_t commas = masks.commas & valid;
            const std::uint64_t blanks = masks.blank_bits & valid;
            const std::uint64_t item = ~(masks.separators | blanks) & valid;
            // Bytes that follow an item byte.
            const std::uint64_t after_item = (item << 1) | (in_item ? 1 : 0);
            // Runs of blanks behind an item: adding each run's first bit
            // carries through the run to the byte behind it.
            const std::uint64_t run_starts = (blanks & after_item) | (in_tail ? (blanks & 1) : 0);
            const std::uint64_t sum = blanks + run_starts;
            const bool carry_out = sum < blanks;
            const std::uint64_t behind_tail = (sum & ~blanks) | ((in_tail && !(blanks & 1)) ? 1 : 0);
            // An item ends at the first byte that is not part of it; a comma
            // not taken by an item before it is an empty item.
            const std::uint64_t ends = ((~item & after_item) | (commas & ~after_item & ~behind_tail)) & valid;
            const auto found = static_cast<std::int64_t>(bit_count(ends));
            if (found >= count) {
                const auto j = static_cast<std::size_t>(nth_bit(ends, count));
                // The byte that ended the item belongs to it; a blank may be
                // followed by more blanks and a comma.
                pending_tail = console::is_blank(buf[pos + j]);
                pos += j + 1;
                return;
            }
            count -= found;
            const std::uint64_t last = std::uint64_t{1} << (n - 1);
            in_item = (item & last) != 0;
            in_tail = (blanks & last) != 0 && (n == block ? carry_out : ((sum >> n) & 1) != 0);
            pos += n;
        }
    }

    // --- whole records --------------------------------------------------
    // Records of a text and numbers are read block by block where the
    // buffer holds them in simple blocks (see block_kernels.hpp), and item
    // by item from a block that is not simple on, up to the end of the
    // record that holds its last byte.

    static constexpr int max_record_items = 64;

    enum class Next { more, stop };

    // The item ending at `stop` whose byte in front of it is at `begin`
    // (line ends in front skipped).
    [[nodiscard]] std::string_view item_between(std::size_t begin, std::size_t stop) const {
        while (begin < stop && is_line_end(buf[begin])) ++begin;
        return {buf + begin, stop - begin};
    }

    // The text of a record found block by block, its quotes taken off; the
    // record starts at `pos`.
    [[nodiscard]] std::string_view record_text(const std::uint32_t* ends) const {
        std::string_view text = item_between(pos, ends[0]);
        if (!text.empty() && text.front() == console::text_quote) text = text.substr(1, text.size() - 2);
        return text;
    }

    // Number `position` (from 0) of such a record.
    [[nodiscard]] float record_number(const std::uint32_t* ends, int position) const {
        const auto k = static_cast<std::size_t>(position);
        return console::number_item_value_padded(item_between(ends[k] + 1, ends[k + 1]));
    }

    // Moves the record in progress (from `pos`) to the front of the buffer
    // and reads more; returns by how much its bytes moved and sets `added`.
    std::size_t refill(bool& added) {
        const std::size_t before = pos;
        added = end - pos < buffer_size && fill();
        return before - pos;
    }

    // The records from `index` on (up to `last`) while they lie in simple
    // blocks, `pos` at the start of a record: find_records passes over those
    // that the tests of `s` rule out, `on_record(index, ends)` gets the ends
    // of the items of each other one with `pos` at its start. Advances
    // `index` and `pos`. Where a block is not simple, leaves `pos` at the
    // start of the record in which it lies and sets `exact_until` behind it.
    template <class OnRecord>
    Next scan_simple(block_kernels::RecordScan& s, std::int64_t& index, std::int64_t last,
                     std::size_t& exact_until, OnRecord& on_record) {
        s.buf = buf;
        s.records_left = last - index + 1;
        block_kernels::restart(s, pos);
        const std::int64_t start = index;
        const std::int64_t records = s.records_left;
        for (;;) {
            s.end = end;
            const block_kernels::Stop stop = kernels.find_records(s);
            index = start + (records - s.records_left);
            record = index;
            switch (stop) {
                case block_kernels::Stop::matched: {
                    const std::int64_t found = index - 1;
                    record = found;
                    pos = s.found_start;
                    const number_range::Range* const range = s.range;
                    const Next next = on_record(found, s.ends.data());
                    pos = s.start;
                    if (next != Next::more) {
                        index = found;
                        return next;
                    }
                    // The blocks read so far were listed for another test.
                    if (s.range != range) block_kernels::restart(s, pos);
                    continue;
                }
                case block_kernels::Stop::done:
                    pos = s.start;
                    return Next::more;
                case block_kernels::Stop::not_simple:
                    pos = s.start;
                    exact_until = s.w + block;
                    return Next::more;
                case block_kernels::Stop::bytes:
                    break;
            }
            pos = s.start;
            bool added = false;
            refill(added);
            if (!added) {
                exact_until = end;
                return Next::more;
            }
            block_kernels::restart(s, pos);
        }
    }

    // Reads the records `first` to `last` of `items` items each: block by
    // block through scan_simple where it can, `exact(index)` reads one item
    // by item elsewhere. Returns the index of the record at which one of
    // them said stop, 0 when all were read.
    template <class OnRecord, class Exact>
    std::int64_t read_records(int items, block_kernels::RecordScan& scan, std::int64_t first,
                              std::int64_t last, OnRecord&& on_record, Exact&& exact) {
        if (items >= 1 && items <= max_record_items)
            block_kernels::set_items(scan, static_cast<std::uint32_t>(items));
        std::size_t exact_until = 0;
        std::int64_t index = first;
        while (index <= last) {
            if (!pending_tail && items >= 1 && items <= max_record_items && pos >= exact_until) {
                if (scan_simple(scan, index, last, exact_until, on_record) != Next::more) return index;
                if (index > last) break;
            }
            record = index;
            if (exact(index) != Next::more) return index;
            ++index;
        }
        return 0;
    }

    // The part-number scan of find_record: passes over the records from
    // `index` on while they lie in simple blocks, `pos` at the start of a
    // record, comparing the texts that the kernel cannot rule out. Returns
    // true at a record whose text equals the one looked for, `index` naming
    // it and `pos` behind its text; false otherwise, `pos` at the start of
    // record `index` (> last when all were read) and `exact_until` set
    // where they are read item by item.
    bool find_simple(block_kernels::TextScan& s, std::int64_t& index, std::int64_t last,
                     std::size_t& exact_until) {
        s.buf = buf;
        s.w = pos;
        s.lower = pos;
        s.state = {};
        s.in_record = 0;
        s.records_left = last - index + 1;
        s.window_left = 0;
        s.any_end = false;
        const std::int64_t start = index;
        const std::int64_t records = s.records_left;
        for (;;) {
            s.end = end;
            const block_kernels::Stop stop = kernels.find_text(s);
            index = start + (records - s.records_left);
            record = index;
            switch (stop) {
                case block_kernels::Stop::matched:
                    pos = s.match_end + 1;
                    return true;
                case block_kernels::Stop::done:
                    pos = block_kernels::record_start(s);
                    record = last;
                    return false;
                case block_kernels::Stop::not_simple:
                    pos = block_kernels::record_start(s);
                    exact_until = s.w + block;
                    return false;
                case block_kernels::Stop::bytes:
                    break;
            }
            pos = block_kernels::record_start(s);
            bool added = false;
            const std::size_t shift = refill(added);
            s.w -= shift;
            // The bytes in front of the record in progress are gone.
            s.lower = pos;
            s.any_end = false;
            if (!added) {
                exact_until = end;
                return false;
            }
        }
    }

    // The part-number scan over a large file: passes over the records from
    // `index` on, `pos` at the start of one, that lie in the stretch ahead
    // which count_clean_prefix counts on several threads (none of them has
    // the text, and the file does not end in them), and reads on behind it.
    // Returns false when it passed over nothing.
    bool pass_over_counted(const LookedFor& looked_for, int items, std::int64_t& index, std::int64_t last) {
        if (tracking || pending_tail || index > last) return false;
        const std::optional<std::uint64_t> size = file->size();
        if (!size) return false;
        const auto from = static_cast<std::uint64_t>(dropped) + pos;
        const auto records = static_cast<std::uint64_t>(last - index) + 1;
        const auto per_record = static_cast<std::uint64_t>(items);
        const std::uint64_t need = records > std::numeric_limits<std::uint64_t>::max() / per_record
                                       ? std::numeric_limits<std::uint64_t>::max()
                                       : records * per_record;
        const CountedPrefix prefix =
            count_clean_prefix(*file, from, *size, looked_for, need, kernels, parallel_scan_in_use());
        if (prefix.end <= from || !file->seek(prefix.end)) return false;
        dropped = static_cast<std::int64_t>(prefix.end);
        counted = dropped;
        pos = 0;
        end = 0;
        eof = false;
        index += static_cast<std::int64_t>(prefix.item_ends / per_record);
        // A record the stretch ends in has had its text: its numbers are
        // read on.
        const auto in_record = static_cast<std::int64_t>(prefix.item_ends % per_record);
        if (in_record > 0) {
            record = index;
            skip_numbers(items - in_record);
            ++index;
        }
        return true;
    }

    bool at_end() {
        if (pending_tail) {
            // Blanks and a comma behind the last item are not an item.
            if (!begin_item()) return true;
            // begin_item consumed the tail; what remains starts an item.
            return false;
        }
        for (;;) {
            while (pos < end && (console::is_blank(buf[pos]) || is_line_end(buf[pos]))) ++pos;
            if (pos < end) return false;
            if (!fill()) return true;
        }
    }
};

struct DataFileReader::RecordItems {
    const Impl* reader = nullptr;
    const std::uint32_t* ends = nullptr;  // a record found block by block
    const float* numbers = nullptr;       // ... or read item by item, all converted
    const std::string* texts = nullptr;   // the item-by-item record's number texts, one after another
    const std::size_t* text_ends = nullptr;  // ... and where each ends in them
    int count = 0;                        // its numbers

    [[nodiscard]] float number(int position) const {
        if (position < 0 || position >= count) return 0.0F;
        if (numbers != nullptr) return numbers[position];
        return reader->record_number(ends, position);
    }
    [[nodiscard]] std::string_view number_text(int position) const {
        if (position < 0 || position >= count) return {};
        const auto k = static_cast<std::size_t>(position);
        if (numbers != nullptr) {
            const std::size_t begin = k == 0 ? 0 : text_ends[k - 1];
            return std::string_view(*texts).substr(begin, text_ends[k] - begin);
        }
        return reader->item_between(ends[k] + 1, ends[k + 1]);
    }
};

float DataFileReader::RecordView::number(int position) const {
    return items != nullptr ? items->number(position) : 0.0F;
}

std::string_view DataFileReader::RecordView::number_text(int position) const {
    return items != nullptr ? items->number_text(position) : std::string_view();
}

DataFileReader::DataFileReader(std::unique_ptr<console::InputFile> file, std::string program,
                               std::function<void()> between_records)
    : impl_(std::make_unique<Impl>(std::move(file), std::move(program), std::move(between_records))) {}

DataFileReader::~DataFileReader() = default;
DataFileReader::DataFileReader(DataFileReader&&) noexcept = default;
DataFileReader& DataFileReader::operator=(DataFileReader&&) noexcept = default;

float DataFileReader::read_number() {
    return impl_->read_number();
}

std::string_view DataFileReader::read_text() {
    return impl_->read_text();
}

void DataFileReader::skip_items(std::int64_t count) {
    impl_->skip_numbers(count);
}

std::int64_t DataFileReader::scan_records(int number_count, std::span<const int> positions,
                                          const RangeFilter& filter, std::int64_t first, std::int64_t last,
                                          const std::function<bool(const RecordView&)>& visit) {
    if (first > last) return 0;
    Impl& r = *impl_;
    constexpr std::size_t most = Impl::max_record_items;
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
    // The order in which the intervals are asked, by how many of the first
    // records each ruled out.
    constexpr std::int64_t order_sample = 256;
    std::int64_t sampled = 0;
    // Each interval with its item's place, in that order: what every record
    // asks, without a look-up of the interval first.
    struct Asked {
        const number_range::Range* range;
        std::size_t at;  // the item's number within the record
        std::size_t test;
    };
    std::vector<Asked> asked;
    for (std::size_t j = 0; j < tests.size(); ++j) {
        asked.push_back({&tests[j], static_cast<std::size_t>(ranges[j].position), j});
    }
    std::vector<std::int64_t> outs(tests.size());
    // The block scan asks every record the first interval once the order
    // is set: a record whose number it rules out is not handed to the test
    // below. (Its lists are too large for the stack of a thread.)
    const auto scan = std::make_unique<block_kernels::RecordScan>();
    scan->rule_out_all = tested.none_passes();
    std::array<float, most> values{};
    std::vector<float> numbers(static_cast<std::size_t>(count));  // a record read item by item
    std::string number_texts;                                     // ... its numbers' texts
    std::vector<std::size_t> number_text_ends(static_cast<std::size_t>(count));
    RecordItems items;
    items.reader = &r;
    items.count = count;
    RecordView view;
    view.values = std::span<const float>(values.data(), wanted);
    view.items = &items;
    // What visit draws is presented before the next record is read.
    r.present();
    bool visited = false;
    const auto hand_over = [&](std::int64_t index, std::string_view text) {
        view.index = index;
        view.text = text;
        visited = true;
        return visit(view) ? Impl::Next::more : Impl::Next::stop;
    };
    const auto after_visit = [&] {
        if (visited) {
            visited = false;
            r.present();
        }
    };
    return r.read_records(
        number_count + 1, *scan, first, last,
        [&](std::int64_t index, const std::uint32_t* ends) {
            after_visit();
            if (tested.none_passes()) return Impl::Next::more;
            // Every interval first asks the bytes of its number (behind the
            // previous end); the first that rules its number out ends the
            // test, so the intervals that rule out most go first: all of
            // them are asked on the first records, which sets the order.
            // The numbers they leave undecided are converted after that,
            // line ends in front taken off.
            const bool sampling = sampled < order_sample;
            std::uint64_t undecided = 0;
            bool ruled_out = false;
            for (const Asked& a : asked) {
                const std::size_t begin = ends[a.at] + 1;
                const number_range::Decision decision =
                    a.range->decide({r.buf + begin, ends[a.at + 1] - begin});
                if (decision == number_range::out) {
                    if (!sampling) return Impl::Next::more;
                    ++outs[a.test];
                    ruled_out = true;
                }
                undecided |= static_cast<std::uint64_t>(decision == number_range::convert) << (a.test % 64);
            }
            if (sampling && ++sampled == order_sample) {
                std::stable_sort(asked.begin(), asked.end(),
                                 [&](const Asked& a, const Asked& b) { return outs[a.test] > outs[b.test]; });
                if (!asked.empty()) {
                    scan->range = asked.front().range;
                    scan->at = static_cast<std::uint32_t>(asked.front().at);
                }
            }
            if (ruled_out) return Impl::Next::more;
            bool passes = true;
            for (std::size_t j = 0; undecided != 0 && passes && j < tests.size(); ++j) {
                if ((undecided >> (j % 64) & 1) == 0) continue;
                const auto k = static_cast<std::size_t>(ranges[j].position);
                passes = tests[j].contains(
                    console::number_item_value_padded(r.item_between(ends[k] + 1, ends[k + 1])));
            }
            if (!passes) return Impl::Next::more;
            for (std::size_t i = 0; i < wanted; ++i) {
                values[i] = at[i] < 0 ? 0.0F : r.record_number(ends, at[i]);
            }
            items.ends = ends;
            items.numbers = nullptr;
            const Impl::Next next = hand_over(index, r.record_text(ends));
            // The block scan reads on without a word: what visit drew is
            // presented first.
            if (next == Impl::Next::more && index < last) after_visit();
            return next;
        },
        [&](std::int64_t index) {
            after_visit();
            // The text must outlive the reading of the numbers.
            r.exact_text.assign(r.read_text());
            number_texts.clear();
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                const std::string_view text = r.number_item(&numbers[k]);
                number_texts.append(text);
                number_text_ends[k] = number_texts.size();
            }
            const bool passes = tested.passes([&](std::size_t, const RangeFilter::Range& range) {
                return range.contains(numbers[static_cast<std::size_t>(range.position)]);
            });
            if (!passes) return Impl::Next::more;
            for (std::size_t i = 0; i < wanted; ++i) {
                values[i] = at[i] < 0 ? 0.0F : numbers[static_cast<std::size_t>(at[i])];
            }
            items.numbers = numbers.data();
            items.texts = &number_texts;
            items.text_ends = number_text_ends.data();
            return hand_over(index, r.exact_text);
        });
}

std::int64_t DataFileReader::find_record(std::string_view text, int number_count, std::int64_t first,
                                         std::int64_t last) {
    Impl& r = *impl_;
    const int items = number_count + 1;
    // Nothing is drawn while the records are read: one presentation for all.
    r.present();
    block_kernels::TextScan scan;
    std::array<std::uint8_t, 2 * block> quotient{};
    std::array<std::uint8_t, 2 * block> remainder{};
    const bool simple = items >= 1 && items <= Impl::max_record_items;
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
            scan.mode = block_kernels::TextMode::filtered;
            const Probe probe = rarest_pair(text, {r.buf + r.pos, std::min(r.end - r.pos, probe_sample)});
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
    bool tried_pieces = scan.mode != block_kernels::TextMode::filtered;
    while (index <= last) {
        if (simple && !r.pending_tail && r.pos >= exact_until) {
            if (!tried_pieces) {
                tried_pieces = true;
                if (r.pass_over_counted({text, scan.first_at, scan.probe_at}, items, index, last)) {
                    exact_until = 0;
                    continue;
                }
            }
            if (r.find_simple(scan, index, last, exact_until)) return index;
            if (index > last) break;
        }
        r.record = index;
        if (r.read_text() == text) return index;
        r.skip_numbers(number_count);
        ++index;
    }
    return 0;
}

std::string_view DataFileReader::read_number_text() {
    return impl_->number_item(nullptr);
}

void DataFileReader::track_positions() {
    impl_->tracking = impl_->dropped == 0;
}

std::optional<DataFileReader::Position> DataFileReader::next_item_position() {
    Impl& r = *impl_;
    if (!r.tracking || !r.begin_item()) return std::nullopt;
    r.count_lines(r.pos);
    const std::int64_t offset = r.dropped + static_cast<std::int64_t>(r.pos);
    return Position{r.lines + 1, offset - r.line_start + 1};
}

bool DataFileReader::at_end() {
    return impl_->at_end();
}

void DataFileReader::begin_record(std::int64_t index) {
    impl_->record = index;
    impl_->present();
}

const std::string& DataFileReader::file_name() const {
    return impl_->name;
}

std::string DataFileReader::place() const {
    return impl_->place();
}

}  // namespace datafile
