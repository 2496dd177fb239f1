// The block characters that split a cell into four quarters (upper left,
// upper right, lower left, lower right), each quarter in the foreground or
// the background colour: the blank, the full block, the half blocks and
// the quadrants.
#pragma once

#include <optional>

namespace terminal {

inline constexpr int upper_left = 1;
inline constexpr int upper_right = 2;
inline constexpr int lower_left = 4;
inline constexpr int lower_right = 8;

/// The quarters a block character shows in its foreground colour; nullopt
/// for any other character.
[[nodiscard]] std::optional<int> quarters_of(char32_t ch);

/// The block character whose foreground covers `quarters` (0-15).
[[nodiscard]] char32_t block_with(int quarters);

}  // namespace terminal
