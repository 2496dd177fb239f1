// The MAIN MENU of the data diskette: starts the FET guide or the DYNAVOLT
// guide by name, or leaves the system.
#pragma once

#include <array>
#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace menu {

/// One item of the MAIN MENU and the program it starts (none: leave).
struct MainMenuItem {
    std::string_view text;
    std::string_view program;
    int row;
};

inline constexpr std::array<MainMenuItem, 3> main_menu_items{{
    {"SMALL-SIGNAL FET GUIDE", "fet_guide", 14},
    {"DYNAVOLT POWER MOSFET GUIDE", "dynavolt_guide", 15},
    {"LEAVE THE DATALITH", "", 17},
}};

/// The palette of config.zvk; the colour values when there is no config.zvk.
[[nodiscard]] guide_common::Palette menu_palette(console::Console& console);

/// Banner box, help lines and the title of the MAIN MENU.
void draw_main_menu(console::Console& console, const guide_common::Palette& palette);

/// Lets the user choose an item; 0 for ESC.
[[nodiscard]] int choose_item(console::Console& console, const guide_common::Palette& palette);

/// The whole program: returns only when the user leaves the system.
void run(console::Console& console);

}  // namespace menu
