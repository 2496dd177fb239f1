// The block-scan kernels byte by byte, for any processor.
#include <cstring>

#include "block_kernels.hpp"

namespace datafile::block_kernels {

namespace portable {

#define BLOCK_SCAN_TARGET

template <bool probe, bool with_blank_bits = false>
Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at) {
    Masks m;
    for (std::size_t i = 0; i < block; ++i) {
        const char c = p[i];
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (c == ',') m.commas |= bit;
        if (is_separator(c)) m.separators |= bit;
        if (c == '"') m.quotes |= bit;
        if (c == ' ' || c == '\t') {
            m.blanks = true;
            if (with_blank_bits) m.blank_bits |= bit;
        }
        if (probe && c == first && p[i + probe_at] == probe_char) m.candidates = true;
    }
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

#include "block_write_ends.hpp"

#include "block_kernels_body.hpp"

#undef BLOCK_SCAN_TARGET

}  // namespace portable

const Kernels& portable_kernels() {
    static const Kernels kernels{"portable", portable::find_ends, portable::find_text, portable::item_masks};
    return kernels;
}

}  // namespace datafile::block_kernels
