// The graphics screen's picture as an image for the terminals that show
// images: a sixel image, or an image in the kitty graphics protocol.
#pragma once

#include <string>

#include "console/video_memory.hpp"

namespace terminal::graphics {

/// The cell size in pixels an image is made for (the PC's own 640 x 400
/// for 80 x 25 cells).
inline constexpr int cell_pixel_width = 8;
inline constexpr int cell_pixel_height = 16;

/// The picture scaled to `pixel_width` x `pixel_height` as a sixel image in
/// the picture's four colours, drawn from the cursor's cell without
/// scrolling the screen.
[[nodiscard]] std::string sixel_image(console::ConstVideoMemory memory, int pixel_width, int pixel_height);

/// The picture, 320 x 200 pixels of 24-bit colour, shown over `cols` x
/// `rows` cells from the cursor's cell, the cursor left where it is.
[[nodiscard]] std::string kitty_image(console::ConstVideoMemory memory, int cols, int rows);

/// Takes the kitty images away again.
[[nodiscard]] std::string kitty_erase();

}  // namespace terminal::graphics
