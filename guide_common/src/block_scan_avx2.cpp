// The block-scan kernels 32 bytes at a time with AVX2, for x86-64
// processors that have it (with BMI, POPCNT and PCLMUL). Only these
// functions are compiled for those instructions; block_scan.cpp calls them
// after asking the processor.
#include <cstring>

#include "block_kernels.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace guide_common::block_kernels {

namespace avx2 {

// Applied per function, so the rest of the program keeps its own instruction set; it stays defined
// across the included body.
#define BLOCK_SCAN_TARGET __attribute__((target("avx2,bmi,popcnt,pclmul")))

// Bit i of the result belongs to byte i of the 64-byte block. The cast to 32 bits unsigned comes
// before widening: a match in byte 31 makes the int negative, and sign extension would set all the
// upper 32 bits.
BLOCK_SCAN_TARGET inline std::uint64_t bits_of(__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32);
}

// Takes the comma comparison ready-made, since the caller needs it separately too. A CR LF pair
// sets two bits.
BLOCK_SCAN_TARGET inline __m256i separators_of(__m256i bytes, __m256i commas) {
    return _mm256_or_si256(commas, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))));
}

BLOCK_SCAN_TARGET inline __m256i blanks_of(__m256i bytes) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')),
                           _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\t')));
}

// Reads 64 bytes at `p`, aligned or not; with `probe` also 64 at `p + probe_at`, which must be
// readable. A candidate is a position holding `first` with `probe_char` standing `probe_at` bytes
// later.
template <bool probe>
BLOCK_SCAN_TARGET inline Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i comma = _mm256_set1_epi8(',');
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i commas_low = _mm256_cmpeq_epi8(low, comma);
    const __m256i commas_high = _mm256_cmpeq_epi8(high, comma);
    Masks m;
    m.commas = bits_of(commas_low, commas_high);
    m.separators = bits_of(separators_of(low, commas_low), separators_of(high, commas_high));
    m.quotes = bits_of(_mm256_cmpeq_epi8(low, quote), _mm256_cmpeq_epi8(high, quote));
    const __m256i blanks = _mm256_or_si256(blanks_of(low), blanks_of(high));
    // testz yields 1 for an all-zero vector, so this only tells whether the block holds a blank,
    // not where.
    m.blanks = _mm256_testz_si256(blanks, blanks) == 0;
    if constexpr (probe) {
        const __m256i f = _mm256_set1_epi8(first);
        const __m256i l = _mm256_set1_epi8(probe_char);
        const __m256i later_low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probe_at));
        const __m256i later_high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 + probe_at));
        const __m256i candidates =
            _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(low, f), _mm256_cmpeq_epi8(later_low, l)),
                            _mm256_and_si256(_mm256_cmpeq_epi8(high, f), _mm256_cmpeq_epi8(later_high, l)));
        m.candidates = _mm256_testz_si256(candidates, candidates) == 0;
    }
    return m;
}

// A carry-less multiplication by all ones.
BLOCK_SCAN_TARGET inline std::uint64_t prefix_xor(std::uint64_t x) {
    // Bit i of the low half becomes the XOR of bits 0 to i of `x`. Bits 2 and 5 set (100100) give
    // 011100: the span from the first mark up to, but not including, the second.
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)),
                                                 _mm_set1_epi8(static_cast<char>(0xFF)), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

BLOCK_SCAN_TARGET inline int popcount(std::uint64_t x) {
    return __builtin_popcountll(x);
}

#include "block_kernels_body.hpp"

#undef BLOCK_SCAN_TARGET

}  // namespace avx2

// Does not ask the processor itself; the caller must do so before using the table, which lives
// until the program ends.
const Kernels* avx2_kernels() {
    static const Kernels kernels{"avx2", avx2::find_ends, avx2::find_text};
    return &kernels;
}

}  // namespace guide_common::block_kernels

#else

namespace guide_common::block_kernels {

// Other targets get null, so callers must test the pointer.
const Kernels* avx2_kernels() {
    return nullptr;
}

}  // namespace guide_common::block_kernels

#endif
