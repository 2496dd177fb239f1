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

// A text looked for: its first and last character and the distance
// between them.
struct Needle {
    char first;
    char last;
    std::size_t span;
};

// One block as the record reading needs it; bit i is byte p[i].
struct RecordMasks {
    std::uint64_t commas;
    std::uint64_t separators;  // commas and line ends
    std::uint64_t quotes;
    bool blanks;      // the block holds a blank
    bool candidates;  // the needle's first and last character stand `span` apart
};

#if defined(__SSE2__)
// The bytes of the needle's first character with its last one `span` later.
struct NeedleBytes {
    __m128i first;
    __m128i last;
};

template <bool with_needle, int lane>
inline void lane_masks(const char* p, const Needle& needle, const NeedleBytes& bytes_of, RecordMasks& m,
                       __m128i& blank_any, __m128i& candidate_any) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * lane));
    const __m128i c = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    const __m128i sep = _mm_or_si128(c, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    blank_any = _mm_or_si128(blank_any, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
    m.commas |= lane_bits(c, lane);
    m.separators |= lane_bits(sep, lane);
    m.quotes |= lane_bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(console::text_quote)), lane);
    if constexpr (with_needle) {
        const __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * lane + needle.span));
        candidate_any = _mm_or_si128(candidate_any, _mm_and_si128(_mm_cmpeq_epi8(bytes, bytes_of.first),
                                                                  _mm_cmpeq_epi8(later, bytes_of.last)));
    }
}

template <bool with_needle>
inline RecordMasks record_masks(const char* p, const Needle& needle) {
    RecordMasks m{0, 0, 0, false, false};
    const NeedleBytes bytes_of{_mm_set1_epi8(needle.first), _mm_set1_epi8(needle.last)};
    __m128i blank_any = _mm_setzero_si128();
    __m128i candidate_any = _mm_setzero_si128();
    lane_masks<with_needle, 0>(p, needle, bytes_of, m, blank_any, candidate_any);
    lane_masks<with_needle, 1>(p, needle, bytes_of, m, blank_any, candidate_any);
    lane_masks<with_needle, 2>(p, needle, bytes_of, m, blank_any, candidate_any);
    lane_masks<with_needle, 3>(p, needle, bytes_of, m, blank_any, candidate_any);
    m.blanks = _mm_movemask_epi8(blank_any) != 0;
    if constexpr (with_needle) m.candidates = _mm_movemask_epi8(candidate_any) != 0;
    return m;
}
#else
template <bool with_needle>
inline RecordMasks record_masks(const char* p, const Needle& needle) {
    RecordMasks m{0, 0, 0, false, false};
    for (std::size_t i = 0; i < block; ++i) {
        const std::uint8_t c = class_of(p[i]);
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (c & comma) m.commas |= bit;
        if (c & (comma | line_end)) m.separators |= bit;
        if (c & quote) m.quotes |= bit;
        if (c & blank) m.blanks = true;
        if (with_needle && p[i] == needle.first && p[i + needle.span] == needle.last) m.candidates = true;
    }
    return m;
}
#endif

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
    std::string spill;       // a text item longer than the buffer, cut
    std::string exact_text;  // the text of a record read item by item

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
    // Records of a text and numbers are found block by block: where the
    // buffered bytes hold no blank and every double quote stands at an edge
    // of an item with no separator between a pair ("simple" blocks), each
    // comma and each line end behind an item byte ends an item, texts and
    // numbers alike, so the ends of all items follow from bit masks. Where
    // a block is not simple, the records are read item by item instead.

    static constexpr int max_record_items = 64;
    // Bytes kept buffered ahead, so that a refill is rarely needed mid-record.
    static constexpr std::size_t record_reach = 4096;

    struct RecordEnds {
        std::array<std::size_t, max_record_items> at;  // the byte that ends each item
    };

    enum class Next { more, stop, stop_behind_text };

    // The item ending at ends.at[k], from a record starting at `pos` (its
    // first byte follows the previous end, line ends in front skipped).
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

    // Reads the records `first` to `last` of `items` items each. For a
    // record found in simple blocks, `simple(index, ends)` is called with
    // `pos` at the record's start; for any other, `exact(index)` reads it
    // item by item. Both say how to go on. Returns the index of the record
    // at which it stopped, 0 when all were read.
    template <class Simple, class Exact>
    std::int64_t read_records(int items, std::int64_t first, std::int64_t last, Simple&& simple,
                              Exact&& exact) {
        RecordEnds ends;
        std::size_t exact_until = 0;  // read item by item up to here
        std::int64_t index = first;
        while (index <= last) {
            if (!pending_tail && items <= max_record_items && pos >= exact_until) {
                const Next next = stream_simple(items, index, last, ends, exact_until, simple);
                if (next != Next::more) return index;
                if (index > last) break;
            }
            record = index;
            if (exact(index) != Next::more) return index;
            ++index;
        }
        return 0;
    }

    // The state between two blocks of the simple form.
    struct BlockState {
        bool in_item = false;   // the byte before the block is an item byte
        bool after_sep = true;  // ... is a separator (or a record starts there)
        bool quoted = false;    // the block starts inside a pair of quotes
    };

    // The item ends of a block of the simple form, from its masks and the
    // byte behind it; false when the block is not simple.
    static bool simple_block_ends(const RecordMasks& m, char behind, BlockState& state, std::uint64_t& ends) {
        if (m.blanks) return false;
        const std::uint64_t separators = m.separators;
        const std::uint64_t quotes = m.quotes;
        if (quotes != 0) {
            const std::uint64_t follows_separator = (separators << 1) | (state.after_sep ? 1 : 0);
            const bool next_is_separator = (class_of(behind) & (comma | line_end)) != 0;
            const std::uint64_t before_separator =
                (separators >> 1) | (next_is_separator ? std::uint64_t{1} << 63 : 0);
            const std::uint64_t opening = quotes & follows_separator;
            const std::uint64_t closing = quotes & before_separator;
            const std::uint64_t inside = prefix_parity(quotes) ^ (state.quoted ? ~std::uint64_t{0} : 0);
            // A quote both opening and closing (a lone one) fails the
            // parity tests below.
            if ((quotes & ~(opening | closing)) != 0 || (opening & ~inside) != 0 || (closing & inside) != 0 ||
                (inside & separators) != 0) {
                return false;
            }
            state.quoted = (inside >> 63) != 0;
        }
        const std::uint64_t item = ~separators;
        ends = m.commas | (separators & ~m.commas & ((item << 1) | (state.in_item ? 1 : 0)));
        state.in_item = (item >> 63) != 0;
        state.after_sep = (separators >> 63) != 0;
        return true;
    }

    // Fills the buffer ahead of `pos` so that records are found in one go;
    // returns by how much the bytes moved towards the front.
    std::size_t buffer_ahead() {
        const std::size_t before = pos;
        if (end - pos < record_reach && !eof) {
            while (end - pos < record_reach && fill()) {
            }
        }
        return before - pos;
    }

    // The simple part of read_records: from `pos` on as long as the blocks
    // are simple, and (at a record's end) `pos` has not passed `until`.
    // Advances `index`; on a block that is not simple, leaves `pos` at the
    // start of the record it was in and sets `exact_until`.
    template <class Simple>
    Next stream_simple(int items, std::int64_t& index, std::int64_t last, RecordEnds& ends,
                       std::size_t& exact_until, Simple& simple, std::size_t until = ~std::size_t{0}) {
        const std::size_t moved = buffer_ahead();
        until = until >= moved ? until - moved : 0;
        int count = 0;  // ends found of the current record
        BlockState state;
        std::size_t w = pos;
        for (;;) {
            // A whole block and the byte behind it must be buffered.
            if (w + block >= end) {
                const std::size_t before = pos;
                const bool added = end - pos < buffer_size && fill();
                const std::size_t shift = before - pos;
                w -= shift;
                until = until >= shift ? until - shift : 0;
                for (int k = 0; k < count; ++k) ends.at[static_cast<std::size_t>(k)] -= shift;
                if (!added && w + block >= end) {
                    exact_until = end;
                    return Next::more;
                }
                continue;
            }
            std::uint64_t found = 0;
            if (!simple_block_ends(record_masks<false>(buf + w, {}), buf[w + block], state, found)) {
                exact_until = w + block;
                return Next::more;
            }
            while (found != 0) {
                ends.at[static_cast<std::size_t>(count++)] =
                    w + static_cast<std::size_t>(std::countr_zero(found));
                found &= found - 1;
                if (count == items) {
                    record = index;
                    const Next next = simple(index, ends);
                    if (next == Next::stop_behind_text) {
                        pos = ends.at[0] + 1;
                        return next;
                    }
                    pos = ends.at[static_cast<std::size_t>(items - 1)] + 1;
                    if (next == Next::stop) return next;
                    count = 0;
                    if (++index > last || pos > until) return Next::more;
                }
            }
            w += block;
        }
    }

    // Passes over whole records in simple blocks in which `needle` cannot
    // start, without looking at their items, leaving more than a few of the
    // `remaining` records. Leaves `pos` at the start of a record; returns
    // the number of records passed.
    std::int64_t pass_simple_records(int items, std::int64_t remaining, const Needle& needle) {
        BlockState state;
        int count = 0;  // ends of the current record so far
        std::int64_t passed = 0;
        std::size_t record_start = pos;
        // The needle's last character must be buffered for every start.
        for (std::size_t w = pos; w + block + needle.span < end; w += block) {
            const RecordMasks m = record_masks<true>(buf + w, needle);
            std::uint64_t found = 0;
            if (m.candidates || !simple_block_ends(m, buf[w + block], state, found)) break;
            const int here = bit_count(found);
            if (count + here < items) {
                count += here;
                continue;
            }
            // The block holds the end of one record or more.
            int behind = here - (items - count);  // ends behind the first record end
            std::int64_t records = 1;
            while (behind >= items) {
                behind -= items;
                ++records;
            }
            if (passed + records + 4 > remaining) break;
            // The last record end is the (behind + 1)-th set bit from the top.
            std::uint64_t x = found;
            for (int k = 0; k < behind; ++k) x &= ~(std::uint64_t{1} << (63 - std::countl_zero(x)));
            record_start = w + static_cast<std::size_t>(63 - std::countl_zero(x)) + 1;
            count = behind;
            passed += records;
        }
        pos = record_start;
        return passed;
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
    const std::size_t wanted = std::min(positions.size(), values.size());
    const std::int64_t index = impl_->record;
    scan_records(number_count, positions.first(wanted), index, index, [&](const RecordView& view) {
        text.assign(view.text);
        std::copy(view.values.begin(), view.values.end(), values.begin());
        return true;
    });
}

std::int64_t DataFileReader::scan_records(int number_count, std::span<const int> positions,
                                          std::int64_t first, std::int64_t last,
                                          const std::function<bool(const RecordView&)>& visit) {
    Impl& r = *impl_;
    std::array<float, Impl::max_record_items> values{};
    const std::size_t wanted = std::min(positions.size(), values.size());
    // Positions in reading order; one that is out of order or range stays 0.
    const auto usable = [&](std::size_t i, int next) {
        return positions[i] >= next && positions[i] < number_count;
    };
    RecordView view;
    view.values = std::span<const float>(values.data(), wanted);
    r.console.sync();
    const std::int64_t stopped = r.read_records(
        number_count + 1, first, last,
        [&](std::int64_t index, const Impl::RecordEnds& ends) {
            int next = 0;
            for (std::size_t i = 0; i < wanted; ++i) {
                values[i] = 0.0F;
                if (!usable(i, next)) continue;
                values[i] = console::number_item_value_padded(r.simple_item(ends, positions[i] + 1));
                next = positions[i] + 1;
            }
            view.index = index;
            view.text = r.simple_text(ends, 0);
            return visit(view) ? Impl::Next::more : Impl::Next::stop;
        },
        [&](std::int64_t index) {
            // The text must outlive the reading of the numbers.
            r.exact_text.assign(r.read_text());
            int next = 0;
            for (std::size_t i = 0; i < wanted; ++i) {
                values[i] = 0.0F;
                if (!usable(i, next)) continue;
                r.skip_numbers(positions[i] - next);
                values[i] = r.read_number();
                next = positions[i] + 1;
            }
            r.skip_numbers(number_count - next);
            view.index = index;
            view.text = r.exact_text;
            return visit(view) ? Impl::Next::more : Impl::Next::stop;
        });
    return stopped;
}

std::int64_t DataFileReader::find_record(std::string_view text, int number_count, std::int64_t first,
                                         std::int64_t last) {
    Impl& r = *impl_;
    const int items = number_count + 1;
    // Nothing is drawn while the records are read: one presentation for all.
    r.console.sync();
    const auto compare = [&](std::int64_t, const Impl::RecordEnds& ends) {
        return r.simple_text(ends, 0) == text ? Impl::Next::stop_behind_text : Impl::Next::more;
    };
    // A record whose text equals `text` has its first and last character
    // where its text starts and ends: blocks in which no such pair stands
    // are passed over record by record without a look at the items.
    const bool passing = !text.empty() && text.size() <= block && items <= Impl::max_record_items;
    const Needle needle{passing ? text.front() : '\0', passing ? text.back() : '\0', text.size() - 1};
    Impl::RecordEnds ends;
    std::size_t exact_until = 0;
    std::int64_t index = first;
    while (index <= last) {
        if (!r.pending_tail && items <= Impl::max_record_items && r.pos >= exact_until) {
            if (passing) {
                (void)r.buffer_ahead();
                index += r.pass_simple_records(items, last - index + 1, needle);
                if (index > last) break;
            }
            // Look at a few records where passing stopped.
            const std::size_t until = r.pos + 2 * block;
            const Impl::Next next = r.stream_simple(items, index, last, ends, exact_until, compare, until);
            if (next != Impl::Next::more) return index;
            if (index > last) break;
            if (r.pos >= exact_until) continue;
        }
        r.record = index;
        if (r.read_text() == text) return index;
        r.skip_numbers(number_count);
        ++index;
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
