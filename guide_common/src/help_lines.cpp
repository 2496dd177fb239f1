/*
 * Prints the key hints shown above a list, one line per key, with the key's name in light blue
 * inside bright white text.
 */
#include "guide_common/help_lines.hpp"

namespace guide_common {

void help_line(console::Console& console, const Palette& palette, std::string_view key_name,
               std::string_view rest) {
    console::Screen& screen = console.screen();
    screen.set_colour(palette.bright_white, palette.white);
    screen.print("Use the ");
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(key_name);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line(rest);
}

void help_lines(console::Console& console, const Palette& palette, std::string_view enter_rest,
                std::string_view escape_rest) {
    // The key names carry their own trailing space, because help_line prints its pieces back to
    // back.
    help_line(console, palette, "SPACE ", "bar to move the cursor.");
    help_line(console, palette, "ENTER ", enter_rest);
    help_line(console, palette, "ESCAPE ", escape_rest);
}

}  // namespace guide_common
