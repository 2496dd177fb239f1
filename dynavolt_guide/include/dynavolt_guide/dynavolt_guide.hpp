// The DYNAVOLT guide: its state and its screens. Each screen draws, waits
// for keys and returns the screen that follows; run() loops over them.
#pragma once

#include "console/console_session.hpp"
#include "guide_common/guide_state.hpp"
#include "guide_common/screen_loop.hpp"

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

ScreenId dynavolt_menu(DynavoltGuide& guide);
ScreenId part_number_lookup(DynavoltGuide& guide);
ScreenId characteristic_lookup(DynavoltGuide& guide);
ScreenId instructions_page(DynavoltGuide& guide);
ScreenId new_products_pages(DynavoltGuide& guide);

/// The screens in the order of `ScreenId`, from the DYNAVOLT MENU until ESC asks to leave.
extern const guide_common::GuideProgram<DynavoltGuide, ScreenId> program;

/// The program body: start-up, the screen loop, the hand-over to "Menu".
[[noreturn]] void run(console::Console& console);

}  // namespace dynavolt_guide
