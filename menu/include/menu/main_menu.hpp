// The MAIN MENU of the data diskette: starts the FET guide or the DYNAVOLT
// guide by name, or leaves the system.
#pragma once

#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace menu {

/// The palette of config.zvk by the guides' rule; the colour values when
/// config.zvk is missing, empty or cannot be read.
[[nodiscard]] guide_common::Palette menu_palette(console::Console& console);

/// Banner box, help lines and the title of the MAIN MENU.
void draw_main_menu(console::Console& console, const guide_common::Palette& palette);

/// Lets the user choose an item; 0 for ESC.
[[nodiscard]] int choose_item(console::Console& console, const guide_common::Palette& palette);

/// The whole program: returns only when the user leaves the system.
void run(console::Console& console);

}  // namespace menu
