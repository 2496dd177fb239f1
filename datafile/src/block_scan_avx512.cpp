// The block-scan kernels a whole block at a time with AVX-512 (BW and VBMI2),
// for x86-64 processors that have it. Only these functions are compiled for
// those instructions; block_scan.cpp calls them after asking the processor.
#include <cstring>

#include "block_kernels.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace datafile::block_kernels {

namespace avx512 {

#define BLOCK_SCAN_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,popcnt,pclmul")))

template <bool probe, bool with_blank_bits = false>
BLOCK_SCAN_TARGET inline Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    const __m512i bytes = _mm512_loadu_si512(p);
    Masks m;
    m.commas = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(','));
    m.separators = m.commas | _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
                   _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
    m.quotes = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"'));
    const std::uint64_t blank_bits = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                                     _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\t'));
    m.blanks = blank_bits != 0;
    if constexpr (with_blank_bits) m.blank_bits = blank_bits;
    if constexpr (probe) {
        const __m512i later = _mm512_loadu_si512(p + probe_at);
        m.candidates = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(first)),
                                                   later, _mm512_set1_epi8(probe_char)) != 0;
    }
    m.stop = m.blanks || m.candidates;
    return m;
}

// A carry-less multiplication by all ones.
BLOCK_SCAN_TARGET inline std::uint64_t prefix_xor(std::uint64_t x) {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)),
                                                 _mm_set1_epi8(static_cast<char>(0xFF)), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

BLOCK_SCAN_TARGET inline int popcount(std::uint64_t x) {
    return __builtin_popcountll(x);
}

// Sixteen packed positions from quarter `k` of `packed`, `offset` added, to
// out. (The masked forms: the unmasked ones start from an undefined value.)
BLOCK_SCAN_TARGET inline void write_sixteen(std::uint32_t* out, __m512i packed, __m512i offset, int quarter) {
    __m128i bytes;
    switch (quarter) {
        case 0:
            bytes = _mm512_maskz_extracti32x4_epi32(0xF, packed, 0);
            break;
        case 1:
            bytes = _mm512_maskz_extracti32x4_epi32(0xF, packed, 1);
            break;
        case 2:
            bytes = _mm512_maskz_extracti32x4_epi32(0xF, packed, 2);
            break;
        default:
            bytes = _mm512_maskz_extracti32x4_epi32(0xF, packed, 3);
            break;
    }
    _mm512_storeu_si512(out, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, bytes), offset));
}

// The positions of the set bits packed by one compress, sixteen at a time
// (more than sixteen ends in a block are rare).
BLOCK_SCAN_TARGET inline int write_ends(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    const __m512i positions =
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                        42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                        21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512i packed = _mm512_maskz_compress_epi8(x, positions);
    const __m512i offset = _mm512_set1_epi32(static_cast<int>(base));
    const int n = popcount(x);
    write_sixteen(out, packed, offset, 0);
    for (int k = 16; k < n; k += 16) write_sixteen(out + k, packed, offset, k / 16);
    return n;
}

#include "block_kernels_body.hpp"

#undef BLOCK_SCAN_TARGET

}  // namespace avx512

const Kernels* avx512_kernels() {
    static const Kernels kernels{"avx512", avx512::find_ends, avx512::find_text, avx512::item_masks};
    return &kernels;
}

}  // namespace datafile::block_kernels

#else

namespace datafile::block_kernels {

const Kernels* avx512_kernels() {
    return nullptr;
}

}  // namespace datafile::block_kernels

#endif
