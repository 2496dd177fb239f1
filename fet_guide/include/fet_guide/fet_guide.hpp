// The FET guide: its state and its screens. Each screen draws, waits for
// keys and returns the screen that follows; run() loops over them.
#pragma once

#include <string>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace fet_guide {

enum class Screen {
    fet_menu,
    part_number_lookup,
    characteristic_lookup,
    instructions,
    manufacturing_capabilities,
    new_products,
    leave,  ///< ESC on the FET MENU: hand over to "Menu"
};

/// The program's state shared by its screens.
struct FetGuide {
    explicit FetGuide(console::Console& console_) : console(console_) {}
    console::Console& console;
    guide_common::Palette palette;
    std::string reply;    ///< the last key read or the last typed line
    int menu_choice = 1;  ///< current item of the FET MENU
    /// Set by the cross reference for the record it matched; cleared
    /// whenever a part number is submitted at the prompt.
    bool approximate_replacement = false;
};

/// Start-up (config.zvk, palette), then the screen loop; ends by handing
/// over to "Menu" (or by a fatal error).
[[noreturn]] void run(console::Console& console);

/// Runs one screen.
Screen run_screen(FetGuide& guide, Screen screen);

/// Start-up without the hand-over: config.zvk and the palette.
[[nodiscard]] FetGuide start(console::Console& console);

/// The screen loop from the FET MENU until ESC asks to leave.
void run_screens(FetGuide& guide);

Screen fet_menu(FetGuide& guide);
Screen part_number_lookup(FetGuide& guide);
Screen characteristic_lookup(FetGuide& guide);
Screen instructions_page(FetGuide& guide);
Screen manufacturing_capabilities_page(FetGuide& guide);
Screen new_products_pages(FetGuide& guide);

}  // namespace fet_guide
