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
};

#if defined(__SSE2__)
inline std::uint64_t lane_mask(__m128i bytes, __m128i a) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, a)));
}

inline BlockMasks classify(const char* p) {
    const __m128i commas = _mm_set1_epi8(',');
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i spaces = _mm_set1_epi8(' ');
    const __m128i tabs = _mm_set1_epi8('\t');
    BlockMasks m{0, 0, 0};
    for (int lane = 0; lane < 4; ++lane) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * lane));
        const int shift = 16 * lane;
        m.comma |= lane_mask(bytes, commas) << shift;
        m.line_end |= (lane_mask(bytes, crs) | lane_mask(bytes, lfs)) << shift;
        m.blank |= (lane_mask(bytes, spaces) | lane_mask(bytes, tabs)) << shift;
    }
    return m;
}
#else
inline BlockMasks classify(const char* p) {
    BlockMasks m{0, 0, 0};
    for (std::size_t i = 0; i < block; ++i) {
        const std::uint8_t c = class_of(p[i]);
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (c & comma) m.comma |= bit;
        if (c & line_end) m.line_end |= bit;
        if (c & blank) m.blank |= bit;
    }
    return m;
}
#endif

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
    std::size_t scan_to(std::size_t from, std::uint8_t stop, bool& found) {
        std::size_t i = from;
        for (;;) {
            while (pos + i < end && !(class_of(buf[pos + i]) & stop)) ++i;
            if (pos + i < end) {
                found = true;
                return i;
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
            const std::size_t length = scan_to(1, quote | line_end, found);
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
        const std::size_t length = scan_to(0, comma | line_end, found);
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
        const std::size_t length = scan_to(0, comma | line_end | blank, found);
        float value = console::number_item_value(std::string_view(buf + pos, length));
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
            const std::uint64_t valid = n == block ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
            const BlockMasks m = classify(buf + pos);
            const std::uint64_t commas = m.comma & valid;
            const std::uint64_t blanks = m.blank & valid;
            const std::uint64_t item = ~(commas | (m.line_end & valid) | blanks) & valid;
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
            const auto found = static_cast<std::int64_t>(std::popcount(ends));
            if (found >= count) {
                std::uint64_t e = ends;
                for (std::int64_t k = 1; k < count; ++k) e &= e - 1;
                const auto j = static_cast<std::size_t>(std::countr_zero(e));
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
    text.assign(impl_->read_text());
    int next = 0;  // the position of the next number to read
    const std::size_t wanted = std::min(positions.size(), values.size());
    for (std::size_t i = 0; i < wanted; ++i) {
        const int position = positions[i];
        if (position < next || position >= number_count) continue;
        impl_->skip_numbers(position - next);
        values[i] = impl_->read_number();
        next = position + 1;
    }
    impl_->skip_numbers(number_count - next);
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
