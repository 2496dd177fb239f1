// The block-scan kernels a whole block at a time with AVX-512 (BW and VBMI2),
// for x86-64 processors that have it. Only these functions are compiled for
// those instructions; block_scan.cpp calls them after asking the processor.
#include <algorithm>
#include <bit>
#include <cstring>

#include "block_kernels.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include "kernel_begin_avx512.hpp"

template <Probe probe, bool with_blank_bits = false>
inline Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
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
    if constexpr (probe != Probe::none) {
        const __m512i later = _mm512_loadu_si512(p + probe_at);
        const __mmask64 firsts = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(first));
        const __m512i second = _mm512_set1_epi8(probe_char);
        m.candidates = (probe == Probe::pair ? _mm512_mask_cmpeq_epi8_mask(firsts, later, second)
                                             : _mm512_mask_cmple_epu8_mask(firsts, later, second)) != 0;
    }
    m.stop = m.blanks || m.candidates;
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

#include "block_kernels_body.hpp"

#include "block_deposit_pick.hpp"

// The listed numbers decided four at a time, as the AVX2 kernel does: the
// vectors of 32 bytes are the right width for four numbers.
#include "block_four_at_a_time.hpp"

Stop find_records(RecordScan& s) {
    return find_records_by<FourAtATime<BitDeposit>>(s);
}

#include "kernel_end.hpp"

namespace datafile::block_kernels {

const Kernels* avx512_kernels() {
    // Built on the first call and kept until the program ends, so callers may hold the pointer.
    static const Kernels kernels{"avx512", avx512::find_records, avx512::find_text, avx512::item_masks,
                                 avx512::count_ends};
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
