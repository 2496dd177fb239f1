// Pictures of the PC's screens for the documentation: the text screen as an
// SVG (cells as coloured rectangles, characters in a monospace font, a
// legend for blinking text), the graphics screen as an SVG or a PNG. The
// output depends on nothing but the screen, so the same screen always gives
// the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "console/video_memory.hpp"

namespace screenshot {

/// The 80 x 25 text screen in the PC's colours.
[[nodiscard]] std::string screen_svg(const console::Screen& screen, const std::string& title);

/// The 320 x 200 four-colour graphics screen, drawn at the text screen's
/// shape (the PC's pixels are taller than wide).
[[nodiscard]] std::string graphics_svg(console::ConstVideoMemory memory, const std::string& title);

/// The graphics screen as a PNG of 320 x 200 pixels with its four colours
/// as the palette.
[[nodiscard]] std::vector<std::uint8_t> graphics_png(console::ConstVideoMemory memory);

}  // namespace screenshot
