// Reading the display mode flag from config.zvk.
#pragma once

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// The first number of config.zvk ("File not found", "Input past end").
[[nodiscard]] float read_colour_flag(console::Console& console);

/// read_colour_flag and palette_from_flag.
[[nodiscard]] Palette load_palette(console::Console& console);

}  // namespace guide_common
