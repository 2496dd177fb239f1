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
//
// How a kernel is put together, in block_scan_<set>.cpp:
// 1. every header it needs from outside: the standard ones (<cstring> at
//    least), this one, block_bit_positions.hpp where a pick takes it, the
//    processor's intrinsics;
// 2. kernel_begin_<set>.hpp: opens the namespace block_kernels::<set> and,
//    for a set beyond the processor's baseline, a target region in which
//    every function defined is compiled for that set's instructions (a
//    header included inside would be compiled for them too, and is not
//    meant to be);
// 3. the kernel's own functions (block_masks, prefix_xor, popcount and
//    what its pick needs), then the kernel parts, each of which says at its
//    top what it needs and gives and refuses to compile outside a kernel:
//    block_kernels_body.hpp (the kernels themselves) and a pick of ends,
//    block_table_pick.hpp (TablePick), block_sum_pick.hpp (SumPick) or
//    block_deposit_pick.hpp (BitDeposit);
// 4. kernel_end.hpp: closes the region and the namespace; then, outside,
//    the Kernels table that block_scan.cpp chooses from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "number_range.hpp"

namespace datafile::block_kernels {

inline constexpr std::size_t block = 64;

/// The most items of a record that the kernels find the ends of (a text
/// and 63 numbers); records of more are read item by item.
inline constexpr int record_items_most = 64;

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
    done,        ///< the last record asked for has been read
    matched,     ///< the text of a record equals the one looked for
};

/// find_records: the records of `items` items from the one at `start` on,
/// each asked whether the number item behind its end `at` can lie in
/// `range` (Range::decide_item); one whose bytes rule it out is passed
/// over without a look at its other items. Stops with Stop::matched at a
/// record not ruled out (every record without a range, none with
/// rule_out_all), its start in `found_start` and its item ends in `ends`,
/// `start` behind it; with Stop::done when the last record asked for has
/// been read; with Stop::bytes or Stop::not_simple where the simple blocks
/// end before the record at `start` does (`w` at the block that is not
/// simple).
struct RecordScan {
    const char* buf = nullptr;
    std::size_t end = 0;  ///< bytes buffered
    std::uint32_t items = 0;
    const number_range::Range* range = nullptr;
    std::uint32_t at = 0;
    bool rule_out_all = false;
    std::int64_t records_left = 0;
    std::size_t start = 0;  ///< where the next record starts
    std::size_t found_start = 0;
    std::array<std::uint32_t, record_items_most> ends{};

    /// For the ends of a block, in_record of them in front of it in their
    /// record: which of them are end `at` (begin) and the last (close) of
    /// their records, as bits of their order numbers, to be deposited on
    /// the block's ends. Bits r, r + items, r + 2 items... for the r that
    /// falls on the first such end.
    struct Phase {
        std::uint64_t begin = 0;
        std::uint64_t close = 0;
    };
    std::array<Phase, 64> phases{};
    /// t % items for t < 2 * 64.
    std::array<std::uint8_t, 2 * 64> remainder{};

    /// The blocks read, from the record at `list_start` on: of each record
    /// its end `at` (begins, with a range) and its last (record_ends);
    /// records before `next` have been read. `w` is the next block,
    /// `state` and `in_record` (ends of the record in progress) what the
    /// blocks before it leave.
    static constexpr std::size_t list_capacity = 512;
    std::size_t list_start = 0;
    std::size_t next = 0;
    std::size_t begin_count = 0;
    std::size_t record_count = 0;
    std::size_t w = 0;
    SimpleState state;
    std::uint32_t in_record = 0;
    std::array<std::uint32_t, list_capacity + 2> begins{};
    std::array<std::uint32_t, list_capacity + 2> record_ends{};
};

/// Sets the records' number of items (1 to 64).
inline void set_items(RecordScan& s, std::uint32_t items) {
    s.items = items;
    for (std::uint32_t t = 0; t < s.remainder.size(); ++t)
        s.remainder[t] = static_cast<std::uint8_t>(t % items);
}

/// Starts a RecordScan at `start`, the start of a record, with nothing read.
inline void restart(RecordScan& s, std::size_t start) {
    const auto every = [&](std::uint32_t r) {
        std::uint64_t bits = 0;
        for (std::uint32_t k = r; k < 64; k += s.items) bits |= std::uint64_t{1} << k;
        return bits;
    };
    for (std::uint32_t in_record = 0; in_record < s.items; ++in_record) {
        const std::uint32_t to_begin = (s.at + s.items - in_record) % s.items;
        s.phases[in_record] = {every(to_begin), every(s.items - 1 - in_record)};
    }
    s.start = start;
    s.list_start = start;
    s.next = 0;
    s.begin_count = 0;
    s.record_count = 0;
    s.w = start;
    s.state = {};
    s.in_record = 0;
}

/// How block_masks finds the candidates of a text probe: not at all; a
/// byte equal to `first` with one equal to `probe_char` `probe_at` behind
/// it; or with one that may end an item there, at most `probe_char`
/// (item_end_most: commas, line ends and quotes lie below it).
enum class Probe : std::uint8_t { none, pair, to_end };

/// The highest byte that ends an exact item of a text: the comma (the line
/// ends and the closing quote lie below it).
inline constexpr char item_end_most = ',';

/// How find_text compares the texts of the records.
enum class TextMode : std::uint8_t {
    never,            ///< the text cannot be that of a record in simple blocks
    filtered,         ///< only records whose text start is a candidate (Probe::pair)
    filtered_to_end,  ///< ... a candidate of Probe::to_end
    every,            ///< every record (the empty text)
};

/// find_text: records of `items` items from the record starting at `lower`
/// on, until one whose text (its first item, quotes taken off) equals `text`.
/// A candidate is a byte equal to the text's character at `first_at` with
/// its character at `first_at + probe_at` that far behind (with
/// filtered_to_end, `probe_at` is the text's size less `first_at`, and the
/// byte there one that may end the item: at most item_end_most); a matching text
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

/// A candidate of a looked-for text: a byte `first` with `second`
/// `distance` bytes behind it (less than a block); with `to_end`, a byte
/// at most `second` (item_end_most) there.
struct TextProbe {
    char first = 0;
    char second = 0;
    std::size_t distance = 0;
    bool to_end = false;
};

struct Kernels {
    const char* name;
    Stop (*find_records)(RecordScan& scan);
    Stop (*find_text)(TextScan& scan);
    /// The masks of the block at `p` with blank_bits: what the item reader
    /// reads items by.
    Masks (*item_masks)(const char* p);
    /// The blocks from `w` on, up to `stop_at`, while they are simple (each
    /// with the byte behind it read) and hold no candidate of `probe` (when
    /// given; its bytes read too): their item ends added to `ends`, the
    /// state carried in `state`. Returns where it stopped.
    std::size_t (*count_ends)(const char* buf, std::size_t w, std::size_t stop_at, const TextProbe* probe,
                              SimpleState& state, std::uint64_t& ends);
};

/// 16 bytes at a time in the compiler's generic vectors: runs everywhere.
const Kernels& portable_kernels();
/// 16 bytes at a time (x86-64); nullptr where not built.
const Kernels* sse2_kernels();
/// 32 bytes at a time (x86-64 with AVX2, BMI, POPCNT and PCLMUL, checked at
/// run time by the caller); nullptr where not built.
const Kernels* avx2_kernels();
/// The AVX2 kernels with the search's table pick (what avx2_kernels gives
/// where the bit deposit is slow); nullptr where not built.
const Kernels* avx2_table_kernels();

/// A whole block at a time (x86-64 with AVX-512 BW and VBMI2, BMI, POPCNT
/// and PCLMUL, checked at run time by the caller); nullptr where not built.
const Kernels* avx512_kernels();

/// The kernels in use (block_scan.cpp).
const Kernels& current();

}  // namespace datafile::block_kernels
