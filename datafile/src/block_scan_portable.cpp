// The block-scan kernels 16 bytes at a time in the compiler's generic
// vectors, for any processor: they become its vector instructions where it
// has them (SSE2, NEON, AltiVec...) and word operations elsewhere. The
// marks of a class are gathered into bits a word (8 bytes) at a time by one
// multiplication.
#include <algorithm>
#include <bit>
#include <cstring>

#include "block_bit_positions.hpp"
#include "block_kernels.hpp"

#include "kernel_begin_portable.hpp"

using Bytes = unsigned char __attribute__((vector_size(16)));

constexpr std::uint64_t high = 0x8080808080808080ULL;

inline Bytes bytes_at(const char* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline Bytes equal(Bytes v, char c) {
    return reinterpret_cast<Bytes>(v == static_cast<unsigned char>(c));
}

// Where the bytes `later` are `c` (Probe::pair), or at most `c` (Probe::to_end).
template <Probe probe>
inline Bytes probe_hits(Bytes later, char c) {
    if constexpr (probe == Probe::pair) return equal(later, c);
    return reinterpret_cast<Bytes>(later <= static_cast<unsigned char>(c));
}

// Bit k: byte k of `marks` (each 0 or 0xFF) is set.
inline std::uint64_t bits_of(Bytes marks) {
    std::uint64_t low = 0;
    std::uint64_t upper = 0;
    std::memcpy(&low, &marks, 8);
    std::memcpy(&upper, reinterpret_cast<const char*>(&marks) + 8, 8);
    if constexpr (std::endian::native == std::endian::big) {
        low = __builtin_bswap64(low);
        upper = __builtin_bswap64(upper);
    }
    constexpr std::uint64_t gather = 0x0002040810204081ULL;
    return (((low & high) * gather) >> 56) | ((((upper & high) * gather) >> 56) << 8);
}

inline bool any(Bytes marks) {
    std::uint64_t low = 0;
    std::uint64_t upper = 0;
    std::memcpy(&low, &marks, 8);
    std::memcpy(&upper, reinterpret_cast<const char*>(&marks) + 8, 8);
    return (low | upper) != 0;
}

template <Probe probe, bool with_blank_bits = false>
Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    Masks m;
    Bytes blanks{};
    Bytes candidates{};
    for (std::size_t k = 0; k < block / 16; ++k) {
        const Bytes v = bytes_at(p + 16 * k);
        const Bytes commas = equal(v, ',');
        const Bytes blank = equal(v, ' ') | equal(v, '\t');
        const unsigned shift = 16 * static_cast<unsigned>(k);
        m.commas |= bits_of(commas) << shift;
        m.separators |= bits_of(commas | equal(v, '\r') | equal(v, '\n')) << shift;
        m.quotes |= bits_of(equal(v, '"')) << shift;
        blanks |= blank;
        if constexpr (with_blank_bits) m.blank_bits |= bits_of(blank) << shift;
        if constexpr (probe != Probe::none)
            candidates |= equal(v, first) & probe_hits<probe>(bytes_at(p + 16 * k + probe_at), probe_char);
    }
    m.blanks = any(blanks);
    m.candidates = any(candidates);
    m.stop = m.blanks || m.candidates;
    return m;
}

std::uint64_t prefix_xor(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

int popcount(std::uint64_t x) {
    return __builtin_popcountll(x);
}

#include "block_sum_pick.hpp"

#include "block_kernels_body.hpp"

Stop find_records(RecordScan& s) {
    return find_records_by<SumPick>(s);
}

#include "kernel_end.hpp"

namespace datafile::block_kernels {

const Kernels& portable_kernels() {
    static const Kernels kernels{"portable", portable::find_records, portable::find_text,
                                 portable::item_masks, portable::count_ends};
    return kernels;
}

}  // namespace datafile::block_kernels
