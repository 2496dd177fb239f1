// The 19 named colours of the guides, filled from the display mode flag.
#pragma once

namespace guide_common {

struct Palette {
    int black = 0;
    int blue = 0;
    int green = 0;
    int cyan = 0;
    int red = 0;
    int magenta = 0;
    int brown = 0;
    int white = 0;
    int grey = 0;
    int light_blue = 0;
    int light_green = 0;
    int light_cyan = 0;
    int light_red = 0;
    int light_magenta = 0;
    int yellow = 0;
    int bright_white = 0;
    int blink_red = 0;
    int blink_yellow = 0;
    int blink_white = 0;
};

/// Colour values when `colour_flag` is not 0, then the monochrome overlay
/// when it does not round to -1.
[[nodiscard]] Palette palette_from_flag(float colour_flag);

}  // namespace guide_common
