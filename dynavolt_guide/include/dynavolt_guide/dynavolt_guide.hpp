// The DYNAVOLT guide: its state and its screens. Each screen draws, waits
// for keys and returns the screen that follows; run() loops over them.
#pragma once

#include "console/console_session.hpp"
#include "guide_common/guide_state.hpp"

namespace dynavolt_guide {

enum class ScreenId {
    dynavolt_menu,
    part_number_lookup,
    characteristic_lookup,  ///< the category list, home point of the search
    instructions,
    new_products,
    leave,  ///< ESC on the DYNAVOLT MENU: hand over to "Menu"
};

/// The program's state shared by its screens.
struct DynavoltGuide : guide_common::GuideState {
    using GuideState::GuideState;
};

/// Start-up (config.zvk, palette), then the screen loop; ends by handing
/// over to "Menu" (or by a fatal error).
[[noreturn]] void run(console::Console& console);

/// Runs one screen.
ScreenId run_screen(DynavoltGuide& guide, ScreenId screen);

/// Start-up without the hand-over: config.zvk and the palette.
[[nodiscard]] DynavoltGuide start(console::Console& console);

ScreenId dynavolt_menu(DynavoltGuide& guide);
ScreenId part_number_lookup(DynavoltGuide& guide);
ScreenId characteristic_lookup(DynavoltGuide& guide);
ScreenId instructions_page(DynavoltGuide& guide);
ScreenId new_products_pages(DynavoltGuide& guide);

}  // namespace dynavolt_guide
