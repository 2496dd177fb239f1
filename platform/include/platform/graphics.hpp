// The 320 x 200 four-colour graphics screen on a terminal: its palette and
// its picture as Unicode half blocks (the video memory's layout is in
// console/video_memory.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/video_memory.hpp"
#include "platform/colour.hpp"
#include "platform/terminal_frame.hpp"

namespace platform::graphics {

inline constexpr int width = console::video::width;
inline constexpr int height = console::video::height;

using Memory = console::VideoMemory;
using ConstMemory = console::ConstVideoMemory;

using console::video::bit_shift;
using console::video::byte_offset;
using console::video::pixel;
using console::video::set_pixel;

/// The standard palette of the mode: black, light cyan, light magenta, white.
[[nodiscard]] Rgb palette_colour(int colour);

/// The picture as the terminal shows it: scaled to the largest area of the
/// text screen's shape that fits, centred, each cell two stacked pixels of
/// the scaled picture (an upper half block in the upper colour on the lower).
/// A terminal smaller than 80 x 25 gets the notice.
[[nodiscard]] Frame compose_graphics(ConstMemory memory, int terminal_rows, int terminal_cols);

}  // namespace platform::graphics
