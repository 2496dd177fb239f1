/*
 * Leaves any graphics mode before printing, and starts a new row only when the cursor is not
 * already in column 1, so no empty row is added.
 */
#include "dos/fatal_screen.hpp"

namespace dos {

void show_fatal_error(console::Console& console, const std::string& text) {
    if (console.video_mode() != console::VideoMode::text) {
        console.set_video_mode(console::VideoMode::text);
        console.screen().clear();
    }
    console::Screen& screen = console.screen();
    if (screen.cursor_column() != 1) screen.new_line();
    screen.print(text);
    console.present();
}

}  // namespace dos
