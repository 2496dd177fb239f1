// The DYNAVOLT guide: its state and its screens. Each screen draws, waits
// for keys and returns the screen that follows; run() loops over them.
#pragma once

#include <string>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace dynavolt_guide {

enum class Screen {
    dynavolt_menu,
    part_number_lookup,
    characteristic_lookup,  ///< the category list, home point of the search
    instructions,
    new_products,
    leave,  ///< ESC on the DYNAVOLT MENU: hand over to "Menu"
};

/// The program's state shared by its screens.
struct DynavoltGuide {
    explicit DynavoltGuide(console::Console& console_) : console(console_) {}
    console::Console& console;
    guide_common::Palette palette;
    std::string reply;    ///< the last key read or the last typed line
    int menu_choice = 1;  ///< current item of the DYNAVOLT MENU
};

/// Start-up (config.zvk, palette), then the screen loop; ends by handing
/// over to "Menu" (or by a fatal error).
[[noreturn]] void run(console::Console& console);

/// Runs one screen.
Screen run_screen(DynavoltGuide& guide, Screen screen);

/// Start-up without the hand-over: config.zvk and the palette.
[[nodiscard]] DynavoltGuide start(console::Console& console);

/// The screen loop from the DYNAVOLT MENU until ESC asks to leave.
void run_screens(DynavoltGuide& guide);

Screen dynavolt_menu(DynavoltGuide& guide);
Screen part_number_lookup(DynavoltGuide& guide);
Screen characteristic_lookup(DynavoltGuide& guide);
Screen instructions_page(DynavoltGuide& guide);
Screen new_products_pages(DynavoltGuide& guide);

}  // namespace dynavolt_guide
