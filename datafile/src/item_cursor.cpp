// The item cursor: reading the buffer item by item (item_cursor.hpp).
#include "item_cursor.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/fatal.hpp"
#include "console/item_syntax.hpp"

namespace datafile {

namespace {

constexpr char end_of_file_byte = 0x1A;
constexpr std::size_t block = block_kernels::block;

// Character classes of the item syntax, as sets of classes to stop at.
enum : std::uint8_t { blank = 1, line_end = 2, comma = 4, quote = 8 };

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

}  // namespace

ItemCursor::ItemCursor(std::unique_ptr<console::InputFile> input, std::string program_name,
                       std::function<void()> between)
    : file(std::move(input)),
      program(std::move(program_name)),
      name(file->name()),
      between_records(std::move(between)),
      storage(new char[buffer_size + block_kernels::padding]()),
      buf(storage.get()) {}

void ItemCursor::past_end() const {
    console::fatal(console::message::input_past_end, place());
}

std::string ItemCursor::place() const {
    std::string text = "in " + program + " reading " + name;
    if (record > 0) text += ", record " + std::to_string(record);
    return text;
}

bool ItemCursor::fill() {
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

bool ItemCursor::move_to(std::uint64_t offset) {
    if (!file->seek(offset)) return false;
    dropped = static_cast<std::int64_t>(offset);
    counted = dropped;
    pos = 0;
    end = 0;
    eof = false;
    return true;
}

void ItemCursor::count_lines(std::size_t to) {
    for (auto i = static_cast<std::size_t>(counted - dropped); i < to; ++i) {
        if (buf[i] == '\n') {
            ++lines;
            line_start = dropped + static_cast<std::int64_t>(i) + 1;
        }
    }
    counted = std::max(counted, dropped + static_cast<std::int64_t>(to));
}

bool ItemCursor::begin_item() {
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
std::size_t ItemCursor::scan_to(std::size_t from, bool& found) {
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
bool ItemCursor::drop_to(std::uint8_t stop) {
    for (;;) {
        while (pos < end && !in_classes(buf[pos], stop)) ++pos;
        if (pos < end) return true;
        pos = end;
        if (!fill()) return false;
    }
}

std::string_view ItemCursor::read_text() {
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

float ItemCursor::read_number() {
    float value = 0.0F;
    (void)number_item(&value);
    return value;
}

std::string_view ItemCursor::number_item(float* value) {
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

void ItemCursor::skip_numbers(std::int64_t count) {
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

bool ItemCursor::at_end() {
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

}  // namespace datafile
