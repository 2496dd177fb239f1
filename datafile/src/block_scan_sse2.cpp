// The block-scan kernels 16 bytes at a time with SSE2, which every x86-64
// processor has.
#include <algorithm>
#include <bit>
#include <cstring>

#include "block_bit_positions.hpp"
#include "block_kernels.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "kernel_begin_sse2.hpp"

// The detour through uint16_t keeps the sixteen mask bits unsigned while they widen to 64. Lane 3,
// for example, puts its byte 0 at bit 48 of the block's mask.
inline std::uint64_t lane_bits(__m128i hits, int lane) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits))) << (16 * lane);
}

// Where the bytes `later` are `l` (Probe::pair), or at most `l` (Probe::to_end).
template <Probe probe>
inline __m128i probe_hits(__m128i later, __m128i l) {
    if constexpr (probe == Probe::pair) return _mm_cmpeq_epi8(later, l);
    // SSE2 compares bytes only as signed, so "at most l" is tested as min(later, l) == later,
    // which is unsigned. With l = 0x7F, a byte 0x80 gives the minimum 0x7F and is no hit; a signed
    // comparison would take it for a negative number and accept it.
    return _mm_cmpeq_epi8(_mm_min_epu8(later, l), later);
}

// Adds 16 bytes of the block to the masks. Everything is ORed in, so m and both vectors must start
// at zero. Blanks and candidates stay vectors here, so that one movemask after the last lane
// answers for the whole block.
template <Probe probe, bool with_blank_bits>
inline void lane_masks(const char* p, int lane, __m128i first, __m128i probe_char, std::size_t probe_at,
                       Masks& m, __m128i& blank_any, __m128i& candidate_any) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * lane));
    const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    const __m128i separators = _mm_or_si128(commas, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    const __m128i blanks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
    blank_any = _mm_or_si128(blank_any, blanks);
    if constexpr (with_blank_bits) m.blank_bits |= lane_bits(blanks, lane);
    m.commas |= lane_bits(commas, lane);
    m.separators |= lane_bits(separators, lane);
    m.quotes |= lane_bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), lane);
    if constexpr (probe != Probe::none) {
        // An unaligned load probe_at bytes further on: over the four lanes, the 64 bytes from p +
        // probe_at must be readable as well as the block itself.
        const __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * lane + probe_at));
        candidate_any = _mm_or_si128(
            candidate_any, _mm_and_si128(_mm_cmpeq_epi8(bytes, first), probe_hits<probe>(later, probe_char)));
    }
}

template <Probe probe, bool with_blank_bits = false>
inline Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    Masks m;
    const __m128i f = _mm_set1_epi8(first);
    const __m128i l = _mm_set1_epi8(probe_char);
    __m128i blank_any = _mm_setzero_si128();
    __m128i candidate_any = _mm_setzero_si128();
    lane_masks<probe, with_blank_bits>(p, 0, f, l, probe_at, m, blank_any, candidate_any);
    lane_masks<probe, with_blank_bits>(p, 1, f, l, probe_at, m, blank_any, candidate_any);
    lane_masks<probe, with_blank_bits>(p, 2, f, l, probe_at, m, blank_any, candidate_any);
    lane_masks<probe, with_blank_bits>(p, 3, f, l, probe_at, m, blank_any, candidate_any);
    m.blanks = _mm_movemask_epi8(blank_any) != 0;
    if constexpr (probe != Probe::none) m.candidates = _mm_movemask_epi8(candidate_any) != 0;
    m.stop = m.blanks || m.candidates;
    return m;
}

// Bit k of the result is the parity of bits 0 to k, each step doubling the distance covered. For
// quotes at bits 2 and 5 (0b100100) it gives 0b011100: set from the opening quote up to the byte
// before the closing one.
inline std::uint64_t prefix_xor(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

inline int popcount(std::uint64_t x) {
#if defined(__POPCNT__)
    return __builtin_popcountll(x);
#else
    // Without the instruction, the builtin becomes a library call.
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    // The product's top byte is the sum of all eight byte counts; at 64 or less it cannot
    // overflow.
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

// Eight slots at a time, one byte of the mask each, from the table of bit
// positions; each byte's slots start at the number of bits below it, all
// found at once from the running sums of the bytes' counts.
inline int write_ends(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    std::uint64_t counts = x - ((x >> 1) & 0x5555555555555555ULL);
    counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
    counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    // Byte k: the bits of bytes 0 to k (at most 64).
    const std::uint64_t sums = counts * 0x0101010101010101ULL;
    // Byte k: the bits below byte k, thus its first slot. For x = 0x0103 the counts are 2 and 1,
    // so byte 0 writes from slot 0 and byte 1 from slot 2, where its bit 0 becomes base + 8.
    const std::uint64_t below = sums << 8;
    const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 8
    // The order must be ascending: each byte stores eight slots however few bits it has, and the
    // next byte overwrites the surplus. Slots from the returned count on hold leftovers. Byte k
    // starts at slot 8 * k at most, so nothing is written past out[63].
    for (std::uint32_t k = 0; k < 8; ++k) {
        const auto byte = static_cast<std::size_t>((x >> (8 * k)) & 0xFF);
        std::uint32_t* const slots = out + ((below >> (8 * k)) & 0xFF);
        const __m128i at = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bit_positions.at[byte].data()));
        // Interleaving with zero widens the positions without sign, from 8 to 16 and then to 32
        // bits, for the addition of the byte's own base.
        const __m128i wide = _mm_unpacklo_epi8(at, zero);
        const __m128i first = _mm_set1_epi32(static_cast<int>(base + 8 * k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots),
                         _mm_add_epi32(_mm_unpacklo_epi16(wide, zero), first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots + 4),
                         _mm_add_epi32(_mm_unpackhi_epi16(wide, zero), first));
    }
    return static_cast<int>(sums >> 56);
}

#include "block_table_pick.hpp"

#include "block_kernels_body.hpp"

Stop find_records(RecordScan& s) {
    return find_records_by<TablePick>(s);
}

#include "kernel_end.hpp"

namespace datafile::block_kernels {

// The table is a function-local static, so the pointer stays valid for later callers.
const Kernels* sse2_kernels() {
    static const Kernels kernels{"sse2", sse2::find_records, sse2::find_text, sse2::item_masks,
                                 sse2::count_ends};
    return &kernels;
}

}  // namespace datafile::block_kernels

#else

namespace datafile::block_kernels {

// Null tells the caller that this build has no such kernel.
const Kernels* sse2_kernels() {
    return nullptr;
}

}  // namespace datafile::block_kernels

#endif
