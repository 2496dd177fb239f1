// Finding the item ends of records in the data-file reader's buffer, 64
// bytes ("a block") at a time.
//
// A block is "simple" when it holds no blank and every double quote in it
// stands at an edge of an item with no separator (comma or line end) between
// a pair. In simple blocks every comma ends an item, and so does every line
// end behind an item byte (one behind a separator or another line end is
// skipped in front of the next item): the ends of all items, texts and
// numbers alike, follow from bit masks of the block. A block that is not
// simple stops the scan; the reader then reads its records item by item.
//
// The kernels come in several instruction sets (block_scan_*.cpp), chosen
// once at run time; all give the same results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace datafile::block_kernels {

inline constexpr std::size_t block = 64;

/// Bytes behind the buffered ones that a kernel may load (their contents
/// do not matter): a block and the text probe reach this far.
inline constexpr std::size_t padding = 2 * block;

/// What the item ends of a block depend on from the bytes before it.
struct SimpleState {
    bool in_item = false;   ///< the byte before the block is an item byte
    bool after_sep = true;  ///< ... is a separator, or a record starts there
    bool quoted = false;    ///< the block starts inside a pair of quotes
};

/// One block as the kernels see it; bit i stands for byte i.
struct Masks {
    std::uint64_t commas = 0;
    std::uint64_t separators = 0;  ///< commas and line ends
    std::uint64_t quotes = 0;
    bool blanks = false;           ///< the block holds a blank
    std::uint64_t blank_bits = 0;  ///< the blanks themselves (item_masks only)
    bool candidates = false;       ///< ... a candidate of a text probe (see TextScan)
    bool stop = false;             ///< blanks or candidates: the counting of find_text stops
};

inline constexpr bool is_separator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

/// 1 for a separator, else 0, without a branch on the byte: bit c of
/// these two words (the separators all lie below 64).
inline constexpr std::uint64_t separator_bit(char c) {
    constexpr std::uint64_t separators =
        (std::uint64_t{1} << ',') | (std::uint64_t{1} << '\r') | (std::uint64_t{1} << '\n');
    const auto u = static_cast<unsigned char>(c);
    return (separators >> (u & 63)) & static_cast<std::uint64_t>(u < 64);
}

/// separator_bit by a table: one load.
inline constexpr auto separator_bits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t c = 0; c < bits.size(); ++c)
        bits[c] = static_cast<std::uint8_t>(separator_bit(static_cast<char>(c)));
    return bits;
}();

enum class Stop : std::uint8_t {
    bytes,       ///< no whole block with the byte behind it is buffered at `w`
    not_simple,  ///< the block at `w` is not simple
    full,        ///< fewer than a block's worth of slots are left in `ends`
    done,        ///< the last record asked for has been read
    matched,     ///< the text of a record equals the one looked for
};

/// find_ends: the item ends of the simple blocks from `w` on, appended to
/// `ends` as buffer offsets.
struct EndsScan {
    const char* buf = nullptr;
    std::size_t end = 0;  ///< bytes buffered
    std::size_t w = 0;    ///< the next block
    SimpleState state;
    std::uint32_t* ends = nullptr;
    std::size_t count = 0;  ///< ends written
    std::size_t capacity = 0;
};

/// How find_text compares the texts of the records.
enum class TextMode : std::uint8_t {
    never,     ///< the text cannot be that of a record in simple blocks
    filtered,  ///< only records whose text start is a candidate
    every,     ///< every record (the empty text)
};

/// find_text: records of `items` items from the record starting at `lower`
/// on, until one whose text (its first item, quotes taken off) equals `text`.
/// A candidate is a byte equal to the text's character at `first_at` with
/// its character at `first_at + probe_at` that far behind; a matching text
/// holds one that ends no earlier than the text starts, so only records in
/// the blocks from a candidate on (`window_blocks` of them) are looked at
/// one by one, the others are counted by their ends. A block is read only
/// when the byte `probe_at` behind its end has been read too.
struct TextScan {
    const char* buf = nullptr;
    std::size_t end = 0;
    std::size_t w = 0;
    SimpleState state;

    const char* text = nullptr;
    std::size_t size = 0;
    TextMode mode = TextMode::never;
    std::size_t first_at = 0;
    std::size_t probe_at = 0;
    int window_blocks = 0;

    int items = 0;
    /// t / items and t % items for t < 2 * block.
    const std::uint8_t* quotient = nullptr;
    const std::uint8_t* remainder = nullptr;

    int in_record = 0;              ///< ends of the current record so far
    std::int64_t records_left = 0;  ///< records to read, the current one included
    std::size_t lower = 0;          ///< no item of these records begins before it
    int window_left = 0;            ///< further blocks to look at record by record

    /// The last record end: the (last_behind + 1)-th highest bit of
    /// last_ends in the block at last_block (when any_end).
    bool any_end = false;
    std::size_t last_block = 0;
    std::uint64_t last_ends = 0;
    int last_behind = 0;

    std::size_t match_end = 0;  ///< with Stop::matched: the end of the matching text's item
};

/// The byte behind the last record end read, or `lower` before any.
inline std::size_t record_start(const TextScan& s) {
    if (!s.any_end) return s.lower;
    std::uint64_t x = s.last_ends;
    for (int k = 0; k < s.last_behind; ++k) x &= ~(std::uint64_t{1} << (63 - __builtin_clzll(x)));
    return s.last_block + static_cast<std::size_t>(63 - __builtin_clzll(x)) + 1;
}

struct Kernels {
    const char* name;
    Stop (*find_ends)(EndsScan& scan);
    Stop (*find_text)(TextScan& scan);
    /// The masks of the block at `p` with blank_bits: what the item reader
    /// reads items by.
    Masks (*item_masks)(const char* p);
};

/// Byte by byte: runs everywhere.
const Kernels& portable_kernels();
/// 16 bytes at a time (x86-64); nullptr where not built.
const Kernels* sse2_kernels();
/// 32 bytes at a time (x86-64 with AVX2, BMI, POPCNT and PCLMUL, checked at
/// run time by the caller); nullptr where not built.
const Kernels* avx2_kernels();

/// A whole block at a time (x86-64 with AVX-512 BW and VBMI2, BMI, POPCNT
/// and PCLMUL, checked at run time by the caller); nullptr where not built.
const Kernels* avx512_kernels();

/// The kernels in use (block_scan.cpp).
const Kernels& current();

}  // namespace datafile::block_kernels
