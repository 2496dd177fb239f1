// The data-file item reader. The file streams through one fixed buffer; an
// item is looked at where it lies in the buffer, and only an item that runs
// over the end of the buffer moves to its front before more is read.
// Skipping classifies 64 bytes at a time into bit masks (comma, line end,
// blank) and counts item ends with a few bit operations per block.
#include "guide_common/data_file_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "console/fatal.hpp"
#include "console/item_syntax.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace guide_common {

namespace {

constexpr char end_of_file_byte = 0x1A;
constexpr std::size_t block = 64;

// Character classes of the item syntax.
enum : std::uint8_t { blank = 1, line_end = 2, comma = 4, quote = 8 };

constexpr std::array<std::uint8_t, 256> make_classes() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (console::is_blank(static_cast<char>(c))) classes[static_cast<std::size_t>(c)] |= blank;
    }
    classes['\r'] = line_end;
    classes['\n'] = line_end;
    classes[','] = comma;
    classes[static_cast<unsigned char>(console::text_quote)] = quote;
    return classes;
}

constexpr std::array<std::uint8_t, 256> classes = make_classes();

inline std::uint8_t class_of(char c) {
    return classes[static_cast<unsigned char>(c)];
}

// Bit i of each mask is byte p[i].
struct BlockMasks {
    std::uint64_t comma;
    std::uint64_t line_end;
    std::uint64_t blank;
    std::uint64_t quote;
};

#if defined(__SSE2__)
// The bytes of one 16-byte lane equal to any of the classes in `stop`.
template <std::uint8_t stop>
inline __m128i lane_hits(__m128i bytes) {
    __m128i hits = _mm_setzero_si128();
    if constexpr ((stop & comma) != 0) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
    if constexpr ((stop & line_end) != 0) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    }
    if constexpr ((stop & blank) != 0) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
    }
    if constexpr ((stop & quote) != 0) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(console::text_quote)));
    }
    return hits;
}

inline std::uint64_t lane_bits(__m128i hits, int lane) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits))) << (16 * lane);
}

// Bit i: byte p[i] is of one of the classes in `stop`.
template <std::uint8_t stop>
inline std::uint64_t class_bits(const char* p) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    return lane_bits(lane_hits<stop>(a), 0) | lane_bits(lane_hits<stop>(b), 1) |
           lane_bits(lane_hits<stop>(c), 2) | lane_bits(lane_hits<stop>(d), 3);
}
#else
template <std::uint8_t stop>
inline std::uint64_t class_bits(const char* p) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < block; ++i) {
        if (class_of(p[i]) & stop) bits |= std::uint64_t{1} << i;
    }
    return bits;
}
#endif

inline BlockMasks classify(const char* p) {
    return {class_bits<comma>(p), class_bits<line_end>(p), class_bits<blank>(p), class_bits<quote>(p)};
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

// Bit i: the parity of the bits 0 to i of x.
inline std::uint64_t prefix_parity(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

}  // namespace

struct DataFileReader::Impl {
    console::Console& console;
    std::string name;
    std::unique_ptr<console::InputFile> file;
    // The buffer, with a block of padding so that a block can always be
    // loaded from any position inside it.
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

    Impl(console::Console& c, std::string_view file_name)
        : console(c),
          name(file_name),
          file(c.open_input(file_name)),
          storage(new char[buffer_size + block]()),
          buf(storage.get()) {}

    [[noreturn]] void past_end() const { console::fatal(console::message::input_past_end, place()); }

    [[nodiscard]] std::string place() const {
        std::string text = "in " + console.program_name() + " reading " + name;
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

    // Skips what stands between the last item and the next one. Returns
    // false at the end of the file.
    bool begin_item() {
        if (pending_tail) {
            pending_tail = false;
            for (;;) {
                while (pos < end && (class_of(buf[pos]) & blank)) ++pos;
                if (pos < end || !fill()) break;
            }
            if (pos < end && buf[pos] == ',') ++pos;
        }
        for (;;) {
            while (pos < end && (class_of(buf[pos]) & (blank | line_end))) ++pos;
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
                const std::uint64_t hits = class_bits<stop>(buf + pos + i) & valid_bits(n);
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
            while (pos < end && !(class_of(buf[pos]) & stop)) ++pos;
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
        if (!begin_item()) past_end();
        bool found = false;
        const std::size_t length = scan_to<comma | line_end | blank>(0, found);
        float value = console::number_item_value_padded(std::string_view(buf + pos, length));
        pos += length;
        if (!found && pos == buffer_size) {
            // An item longer than the buffer: its start gave the value.
            found = drop_to(comma | line_end | blank);
        }
        if (found) {
            const std::uint8_t c = class_of(buf[pos]);
            if (c & comma) {
                ++pos;
            } else if (c & blank) {
                ++pos;
                pending_tail = true;
            }
        }
        return value;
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
            const std::uint64_t commas = class_bits<comma>(p) & valid;
            const std::uint64_t blanks = class_bits<blank>(p) & valid;
            const std::uint64_t item = ~(commas | class_bits<line_end>(p) | blanks) & valid;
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
                pending_tail = (class_of(buf[pos + j]) & blank) != 0;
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
    // A record of a text and numbers is usually found in one go: where the
    // buffered bytes from the record on hold no blank and every double quote
    // stands at an edge of an item with no separator between a pair, each
    // comma and each line end behind an item byte ends an item, texts and
    // numbers alike, so the ends of all items follow from bit masks.

    static constexpr int max_record_items = 64;
    // Bytes kept buffered ahead of a record so that it is found in one go.
    static constexpr std::size_t record_reach = 4096;

    struct RecordEnds {
        std::array<std::size_t, max_record_items> at;  // the byte that ends each item
        int count = 0;
    };

    // Finds the ends of the `items` items from `pos` on; false when the
    // bytes do not have the simple form (then nothing has changed).
    bool locate_simple_record(int items, RecordEnds& ends) {
        if (pending_tail || items > max_record_items || items < 1) return false;
        if (end - pos < record_reach && !eof) {
            while (end - pos < record_reach && fill()) {
            }
        }
        ends.count = 0;
        bool in_item = false;   // the byte before the block is an item byte
        bool after_sep = true;  // the byte before the block is a separator (or the record starts)
        bool quoted = false;    // the block starts inside a pair of quotes
        for (std::size_t w = pos;; w += block) {
            // A whole block and the byte behind it must be buffered.
            if (w + block >= end) return false;
            const char* p = buf + w;
            if (class_bits<blank>(p) != 0) return false;
            const std::uint64_t commas = class_bits<comma>(p);
            const std::uint64_t separators = commas | class_bits<line_end>(p);
            const std::uint64_t quotes = class_bits<quote>(p);
            if (quotes != 0) {
                const std::uint64_t follows_separator = (separators << 1) | (after_sep ? 1 : 0);
                const bool next_is_separator = (class_of(p[block]) & (comma | line_end)) != 0;
                const std::uint64_t before_separator =
                    (separators >> 1) | (next_is_separator ? std::uint64_t{1} << 63 : 0);
                const std::uint64_t opening = quotes & follows_separator;
                const std::uint64_t closing = quotes & before_separator;
                const std::uint64_t inside = prefix_parity(quotes) ^ (quoted ? ~std::uint64_t{0} : 0);
                if ((quotes & ~(opening | closing)) != 0 || (opening & closing) != 0 ||
                    (opening & ~inside) != 0 || (closing & inside) != 0 || (inside & separators) != 0) {
                    return false;
                }
                quoted = (inside >> 63) != 0;
            }
            const std::uint64_t item = ~separators;
            std::uint64_t found = commas | (separators & ~commas & ((item << 1) | (in_item ? 1 : 0)));
            while (found != 0) {
                ends.at[static_cast<std::size_t>(ends.count++)] =
                    w + static_cast<std::size_t>(std::countr_zero(found));
                if (ends.count == items) return true;
                found &= found - 1;
            }
            in_item = (item >> 63) != 0;
            after_sep = (separators >> 63) != 0;
        }
    }

    // The item ending at ends.at[k] (its first byte follows the previous end,
    // line ends in front skipped).
    std::string_view simple_item(const RecordEnds& ends, int k) const {
        std::size_t begin = k == 0 ? pos : ends.at[static_cast<std::size_t>(k - 1)] + 1;
        const std::size_t stop = ends.at[static_cast<std::size_t>(k)];
        while (begin < stop && (class_of(buf[begin]) & line_end)) ++begin;
        return {buf + begin, stop - begin};
    }

    // The text of item k, its quotes taken off.
    std::string_view simple_text(const RecordEnds& ends, int k) const {
        std::string_view text = simple_item(ends, k);
        if (!text.empty() && text.front() == console::text_quote) text = text.substr(1, text.size() - 2);
        return text;
    }

    bool at_end() {
        if (pending_tail) {
            // Blanks and a comma behind the last item are not an item.
            if (!begin_item()) return true;
            // begin_item consumed the tail; what remains starts an item.
            return false;
        }
        for (;;) {
            while (pos < end && (class_of(buf[pos]) & (blank | line_end))) ++pos;
            if (pos < end) return false;
            if (!fill()) return true;
        }
    }
};

DataFileReader::DataFileReader(console::Console& console, std::string_view file_name)
    : impl_(std::make_unique<Impl>(console, file_name)) {}

DataFileReader::~DataFileReader() = default;

float DataFileReader::read_number() {
    return impl_->read_number();
}

std::string_view DataFileReader::read_text() {
    return impl_->read_text();
}

void DataFileReader::skip_items(std::int64_t count) {
    impl_->skip_numbers(count);
}

void DataFileReader::read_record(std::string& text, int number_count, std::span<const int> positions,
                                 std::span<float> values) {
    Impl& r = *impl_;
    const std::size_t wanted = std::min(positions.size(), values.size());
    Impl::RecordEnds ends;
    if (r.locate_simple_record(number_count + 1, ends)) {
        text.assign(r.simple_text(ends, 0));
        int next = 0;
        for (std::size_t i = 0; i < wanted; ++i) {
            const int position = positions[i];
            if (position < next || position >= number_count) continue;
            values[i] = console::number_item_value_padded(r.simple_item(ends, position + 1));
            next = position + 1;
        }
        r.pos = ends.at[static_cast<std::size_t>(number_count)] + 1;
        return;
    }
    text.assign(r.read_text());
    int next = 0;  // the position of the next number to read
    for (std::size_t i = 0; i < wanted; ++i) {
        const int position = positions[i];
        if (position < next || position >= number_count) continue;
        r.skip_numbers(position - next);
        values[i] = r.read_number();
        next = position + 1;
    }
    r.skip_numbers(number_count - next);
}

std::int64_t DataFileReader::find_record(std::string_view text, int number_count, std::int64_t first,
                                         std::int64_t last) {
    Impl& r = *impl_;
    Impl::RecordEnds ends;
    // Nothing is drawn while the records are read: one presentation for all.
    r.console.sync();
    for (std::int64_t index = first; index <= last; ++index) {
        r.record = index;
        if (r.locate_simple_record(number_count + 1, ends)) {
            if (r.simple_text(ends, 0) == text) {
                r.pos = ends.at[0] + 1;
                return index;
            }
            r.pos = ends.at[static_cast<std::size_t>(number_count)] + 1;
            continue;
        }
        if (r.read_text() == text) return index;
        r.skip_numbers(number_count);
    }
    return 0;
}

bool DataFileReader::at_end() {
    return impl_->at_end();
}

void DataFileReader::begin_record(std::int64_t index) {
    impl_->record = index;
    impl_->console.sync();
}

const std::string& DataFileReader::file_name() const {
    return impl_->name;
}

std::string DataFileReader::place() const {
    return impl_->place();
}

}  // namespace guide_common
