// For each byte of a bit mask, the positions of its set bits: the kernels
// without a fast bit deposit find the k-th set bit of a mask from it
// (block_sum_pick.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace datafile::block_kernels {

struct BitPositions {
    std::array<std::array<std::uint8_t, 8>, 256> at{};
    constexpr BitPositions() {
        for (std::size_t byte = 0; byte < 256; ++byte) {
            std::size_t n = 0;
            for (std::uint8_t bit = 0; bit < 8; ++bit) {
                if (((byte >> bit) & 1) != 0) at[byte][n++] = bit;
            }
        }
    }
};

inline constexpr BitPositions bit_positions;

}  // namespace datafile::block_kernels
