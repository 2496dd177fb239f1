// The 320 x 200 four-colour graphics screen: the layout of its 16 KB video
// memory (even scan lines from offset 0, odd ones from 8192, 80 bytes a line,
// four pixels a byte with the leftmost in the high bits), its palette, and
// its picture on a terminal as Unicode half blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/services.hpp"
#include "platform/colour.hpp"
#include "platform/terminal_frame.hpp"

namespace platform::graphics {

inline constexpr int width = 320;
inline constexpr int height = 200;
inline constexpr std::size_t odd_lines_offset = 8192;
inline constexpr int bytes_per_line = 80;

using Memory = std::span<std::uint8_t, console::video_memory_size>;
using ConstMemory = std::span<const std::uint8_t, console::video_memory_size>;

/// Offset of the byte holding pixel (x, y).
[[nodiscard]] constexpr std::size_t byte_offset(int x, int y) {
    return static_cast<std::size_t>(y & 1) * odd_lines_offset +
           static_cast<std::size_t>((y >> 1) * bytes_per_line + (x >> 2));
}
/// Bit position of pixel x's two bits within its byte.
[[nodiscard]] constexpr int bit_shift(int x) {
    return 6 - 2 * (x & 3);
}

/// Colour 0-3 of a pixel; pixels outside the screen read as 0.
[[nodiscard]] int pixel(ConstMemory memory, int x, int y);
/// Sets a pixel to colour 0-3 (higher bits ignored); outside the screen nothing happens.
void set_pixel(Memory memory, int x, int y, int colour);

/// The standard palette of the mode: black, light cyan, light magenta, white.
[[nodiscard]] Rgb palette_colour(int colour);

/// The picture as the terminal shows it: scaled to the largest area of the
/// text screen's shape that fits, centred, each cell two stacked pixels of
/// the scaled picture (an upper half block in the upper colour on the lower).
/// A terminal smaller than 80 x 25 gets the notice.
[[nodiscard]] Frame compose_graphics(ConstMemory memory, int terminal_rows, int terminal_cols);

}  // namespace platform::graphics
