#include "guide_common/palette.hpp"

#include <cmath>

namespace guide_common {

Palette palette_from_flag(float colour_flag) {
    Palette p;  // every entry 0 until a fill sets it
    if (colour_flag != 0) {
        p.black = 0;
        p.blue = 1;
        p.green = 2;
        p.cyan = 3;
        p.red = 4;
        p.magenta = 5;
        p.brown = 6;
        p.white = 7;
        p.grey = 8;
        p.light_blue = 9;
        p.light_green = 10;
        p.light_cyan = 11;
        p.light_red = 12;
        p.light_magenta = 13;
        p.yellow = 14;
        p.bright_white = 15;
        p.blink_red = 20;
        p.blink_yellow = 30;
        p.blink_white = 31;
    }
    // Anything but the colour adapter's -1 overlays the monochrome
    // assignments (light text on black), keeping the other entries.
    if (std::round(colour_flag) != -1.0F) {
        p.black = 15;
        p.bright_white = 15;
        p.yellow = 15;
        p.light_blue = 15;
        p.blue = 0;
        p.blink_yellow = 15;
        p.blink_red = 15;
        p.light_cyan = 15;
        p.red = 0;
        p.white = 0;
        p.blink_white = p.blink_yellow;
    }
    return p;
}

}  // namespace guide_common
