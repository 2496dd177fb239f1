// The FET guide: its state and its screens. Each screen draws, waits for
// keys and returns the screen that follows; run() loops over them.
#pragma once

#include "console/console_session.hpp"
#include "guide_common/guide_state.hpp"

namespace fet_guide {

enum class ScreenId {
    fet_menu,
    part_number_lookup,
    characteristic_lookup,
    instructions,
    manufacturing_capabilities,
    new_products,
    leave,  ///< ESC on the FET MENU: hand over to "Menu"
};

/// The program's state shared by its screens.
struct FetGuide : guide_common::GuideState {
    using GuideState::GuideState;
    /// Set by the cross reference for the record it matched; cleared
    /// whenever a part number is submitted at the prompt.
    bool approximate_replacement = false;
};

/// Start-up (config.zvk, palette), then the screen loop; ends by handing
/// over to "Menu" (or by a fatal error).
[[noreturn]] void run(console::Console& console);

/// Runs one screen.
ScreenId run_screen(FetGuide& guide, ScreenId screen);

/// Start-up without the hand-over: config.zvk and the palette.
[[nodiscard]] FetGuide start(console::Console& console);

ScreenId fet_menu(FetGuide& guide);
ScreenId part_number_lookup(FetGuide& guide);
ScreenId characteristic_lookup(FetGuide& guide);
ScreenId instructions_page(FetGuide& guide);
ScreenId manufacturing_capabilities_page(FetGuide& guide);
ScreenId new_products_pages(FetGuide& guide);

}  // namespace fet_guide
