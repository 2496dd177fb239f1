/*
 * Draws the fixed part of a menu, leaving its items to run_selector.
 */
#include "guide_common/menu_screen.hpp"

#include "guide_common/help_lines.hpp"

namespace guide_common {

void draw_menu_screen(console::Console& console, const Palette& palette, const BannerBox& banner,
                      const MenuScreen& menu) {
    // Comes first: the help lines set no position and print from wherever the cursor is.
    draw_banner(console, palette, banner);
    help_lines(console, palette, menu.enter_help, menu.escape_help);
    console::Screen& screen = console.screen();
    screen.locate(menu.title_row, menu.title_column);
    screen.set_colour(palette.black, palette.white);
    screen.print(menu.title);
}

}  // namespace guide_common
