// The 320 x 200 four-colour graphics screen on a terminal: its picture in
// quadrant blocks, in one colour a cell, or as an image (the video memory's
// layout and the palette are console facts: console/video_memory.hpp,
// console/palette.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/palette.hpp"
#include "console/video_memory.hpp"
#include "terminal/colour.hpp"
#include "terminal/terminal_caps.hpp"
#include "terminal/terminal_frame.hpp"

namespace terminal::graphics {

inline constexpr int width = console::video::width;
inline constexpr int height = console::video::height;

using Memory = console::VideoMemory;
using ConstMemory = console::ConstVideoMemory;

using console::video::bit_shift;
using console::video::byte_offset;
using console::video::pixel;
using console::video::set_pixel;

using console::video::palette_colour;

/// The colour (0-3) that stands for the pixels [x0, x1) x [y0, y1): the
/// most frequent, where the picture's colours 1-3 count three times as much
/// as its background 0 (a line one pixel thin in a block of four stays), a
/// tie going to the higher colour. Always one of the picture's own colours.
[[nodiscard]] int dominant_colour(ConstMemory memory, int x0, int x1, int y0, int y1);

/// The picture as the terminal shows it: scaled to the largest area of the
/// text screen's shape that fits, centred; a terminal smaller than 80 x 25
/// gets the notice. `blocks`: each cell 2 x 2 quarters of the scaled
/// picture in quadrant block characters (`half_blocks`: 1 x 2, in upper half
/// blocks), at most two colours a cell; `shades`: one colour a cell, in
/// blanks; `sixel` and `kitty`: the picture as an image over the area, pixel
/// for pixel at cells of 8 x 16 pixels.
[[nodiscard]] Frame compose_graphics(ConstMemory memory, int terminal_rows, int terminal_cols,
                                     PictureMode mode = PictureMode::blocks, bool half_blocks = false);

}  // namespace terminal::graphics
