// The FET guide: its state and its screens. Each screen draws, waits for
// keys and returns the screen that follows; run() loops over them.
#pragma once

#include "console/console_session.hpp"
#include "guide_common/guide_state.hpp"
#include "guide_common/screen_loop.hpp"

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

ScreenId fet_menu(FetGuide& guide);
ScreenId part_number_lookup(FetGuide& guide);
ScreenId characteristic_lookup(FetGuide& guide);
ScreenId instructions_page(FetGuide& guide);
ScreenId manufacturing_capabilities_page(FetGuide& guide);
ScreenId new_products_pages(FetGuide& guide);

/// The screens in the order of `ScreenId`, from the FET MENU until ESC asks to leave.
extern const guide_common::GuideProgram<FetGuide, ScreenId> program;

/// The program body: start-up, the screen loop, the hand-over to "Menu".
[[noreturn]] void run(console::Console& console);

}  // namespace fet_guide
