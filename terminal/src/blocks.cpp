/*
 * Converts between a four-bit mask of cell quarters and the block character that fills them, the
 * mask being the table index: bit 0 is upper left, 1 upper right, 2 lower left, 3 lower right.
 */
#include "terminal/blocks.hpp"

#include <array>

namespace terminal {
namespace {

constexpr std::array<char32_t, 16> blocks = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};

}  // namespace

std::optional<int> quarters_of(char32_t ch) {
    for (int q = 0; q < 16; ++q) {
        if (blocks[static_cast<std::size_t>(q)] == ch) return q;
    }
    return std::nullopt;
}

char32_t block_with(int quarters) {
    return blocks[static_cast<std::size_t>(quarters & 15)];
}

}  // namespace terminal
