// The block-scan kernels 32 bytes at a time with AVX2, for x86-64
// processors that have it (with BMI, POPCNT and PCLMUL). Only these
// functions are compiled for those instructions; block_scan.cpp calls them
// after asking the processor.
#include <algorithm>
#include <bit>
#include <cstring>

#include "block_bit_positions.hpp"
#include "block_kernels.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include "kernel_begin_avx2.hpp"

inline std::uint64_t bits_of(__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32);
}

// Byte classes from two table look-ups, one by the low and one by the high
// half of the byte: a class bit survives only where both tables have it.
constexpr char line_end_bit = static_cast<char>(0x80);
constexpr char comma_bit = 0x40;
constexpr char quote_bit = 0x20;
constexpr char space_bit = 0x10;
constexpr char tab_bit = 0x08;

inline __m256i classes_of(__m256i bytes) {
    // By the low half: ' ' 0x20, '"' 0x22, '\t' 0x09, '\n' 0x0A, ',' 0x2C, '\r' 0x0D.
    const __m256i by_low = _mm256_setr_epi8(space_bit, 0, quote_bit, 0, 0, 0, 0, 0, 0, tab_bit, line_end_bit,
                                            0, comma_bit, line_end_bit, 0, 0,  //
                                            space_bit, 0, quote_bit, 0, 0, 0, 0, 0, 0, tab_bit, line_end_bit,
                                            0, comma_bit, line_end_bit, 0, 0);
    // By the high half: 0x0_ for the tab and the line ends, 0x2_ for the others.
    constexpr char low_row = static_cast<char>(tab_bit | line_end_bit);
    constexpr char row_2 = static_cast<char>(space_bit | quote_bit | comma_bit);
    const __m256i by_high = _mm256_setr_epi8(low_row, 0, row_2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                             low_row, 0, row_2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // A byte from 0x80 on finds 0 in by_low.
    const __m256i high_half = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
    return _mm256_and_si256(_mm256_shuffle_epi8(by_low, bytes), _mm256_shuffle_epi8(by_high, high_half));
}

// Where the bytes `later` are `l` (Probe::pair), or at most `l` (Probe::to_end).
template <Probe probe>
inline __m256i probe_hits(__m256i later, __m256i l) {
    if constexpr (probe == Probe::pair) return _mm256_cmpeq_epi8(later, l);
    return _mm256_cmpeq_epi8(_mm256_min_epu8(later, l), later);
}

template <Probe probe, bool with_blank_bits = false>
inline Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i classes_low = classes_of(low);
    const __m256i classes_high = classes_of(high);
    Masks m;
    // The top bit of each byte: line ends; shifted, commas and quotes.
    const std::uint64_t line_ends = bits_of(classes_low, classes_high);
    m.commas = bits_of(_mm256_slli_epi16(classes_low, 1), _mm256_slli_epi16(classes_high, 1));
    m.quotes = bits_of(_mm256_slli_epi16(classes_low, 2), _mm256_slli_epi16(classes_high, 2));
    m.separators = m.commas | line_ends;
    const __m256i blanks = _mm256_set1_epi8(static_cast<char>(space_bit | tab_bit));
    const __m256i blank_marks = _mm256_and_si256(_mm256_or_si256(classes_low, classes_high), blanks);
    m.blanks = _mm256_testz_si256(blank_marks, blank_marks) == 0;
    m.stop = m.blanks;
    if constexpr (with_blank_bits) {
        const __m256i zero = _mm256_setzero_si256();
        m.blank_bits = ~bits_of(_mm256_cmpeq_epi8(_mm256_and_si256(classes_low, blanks), zero),
                                _mm256_cmpeq_epi8(_mm256_and_si256(classes_high, blanks), zero));
    }
    if constexpr (probe != Probe::none) {
        const __m256i f = _mm256_set1_epi8(first);
        const __m256i l = _mm256_set1_epi8(probe_char);
        const __m256i later_low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probe_at));
        const __m256i later_high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 + probe_at));
        const __m256i candidates =
            _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(low, f), probe_hits<probe>(later_low, l)),
                            _mm256_and_si256(_mm256_cmpeq_epi8(high, f), probe_hits<probe>(later_high, l)));
        m.candidates = _mm256_testz_si256(candidates, candidates) == 0;
        // Blanks and candidates in one test, for the loops that stop at either.
        const __m256i either = _mm256_or_si256(candidates, blank_marks);
        m.stop = _mm256_testz_si256(either, either) == 0;
    }
    return m;
}

// A carry-less multiplication by all ones.
inline std::uint64_t prefix_xor(std::uint64_t x) {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)),
                                                 _mm_set1_epi8(static_cast<char>(0xFF)), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

inline int popcount(std::uint64_t x) {
    return __builtin_popcountll(x);
}

// Eight slots at a time, one byte of the mask each, from a table: no chain
// of bit clearing and no test per end.
inline int write_ends(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    // Each slot run starts at the number of bits below its byte, counted
    // apart from the others: the stores do not wait for one another.
#pragma GCC unroll 8
    for (std::uint32_t k = 0; k < 8; ++k) {
        const auto byte = static_cast<std::size_t>((x >> (8 * k)) & 0xFF);
        const std::uint64_t below = k == 0 ? 0 : x & ((std::uint64_t{1} << (8 * k)) - 1);
        const __m128i at = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bit_positions.at[byte].data()));
        const __m256i positions =
            _mm256_add_epi32(_mm256_cvtepu8_epi32(at), _mm256_set1_epi32(static_cast<int>(base + 8 * k)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + popcount(below)), positions);
    }
    return popcount(x);
}

#include "block_table_pick.hpp"

#include "block_kernels_body.hpp"

#include "block_deposit_pick.hpp"

#include "block_four_at_a_time.hpp"

Stop find_records(RecordScan& s) {
    return find_records_by<FourAtATime<BitDeposit>>(s);
}

// Processors that emulate the bit deposit in microcode (AMD before Zen 3)
// take the table pick instead.
Stop find_records_by_table(RecordScan& s) {
    return find_records_by<FourAtATime<TablePick>>(s);
}

#include "kernel_end.hpp"

namespace datafile::block_kernels {

const Kernels* avx2_kernels() {
    __builtin_cpu_init();
    static const bool slow_deposit = __builtin_cpu_is("znver1") || __builtin_cpu_is("znver2");
    static const Kernels kernels{"avx2", slow_deposit ? avx2::find_records_by_table : avx2::find_records,
                                 avx2::find_text, avx2::item_masks, avx2::count_ends};
    return &kernels;
}

const Kernels* avx2_table_kernels() {
    static const Kernels kernels{"avx2-table", avx2::find_records_by_table, avx2::find_text, avx2::item_masks,
                                 avx2::count_ends};
    return &kernels;
}

}  // namespace datafile::block_kernels

#else

namespace datafile::block_kernels {

const Kernels* avx2_kernels() {
    return nullptr;
}

const Kernels* avx2_table_kernels() {
    return nullptr;
}

}  // namespace datafile::block_kernels

#endif
