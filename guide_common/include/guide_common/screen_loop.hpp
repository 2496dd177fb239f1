// A guide's start-up and its screen loop. Each screen draws, waits for keys
// and returns the screen that follows; the loop runs them one after the
// other, so "back to the menu" is a return value and the call stack stays
// flat however long the guide runs.
#pragma once

#include <array>
#include <cstddef>

#include "console/console_session.hpp"
#include "guide_common/config_file.hpp"
#include "guide_common/menu_screen.hpp"

namespace guide_common {

/// A guide's state on `console`, with the palette of config.zvk read before
/// anything is drawn (the program tables are constants).
template <typename Guide>
[[nodiscard]] Guide start_guide(console::Console& console) {
    Guide guide(console);
    guide.palette = load_palette(console);
    return guide;
}

/// The screen functions of a guide, indexed by its screen enumeration; the
/// enumeration's last value, which ends the loop, has none.
template <typename Guide, typename ScreenId, std::size_t count>
using ScreenTable = std::array<ScreenId (*)(Guide&), count>;

/// Runs `screen`; the screen that ends the loop (outside the table) leads to itself.
template <typename Guide, typename ScreenId, std::size_t count>
ScreenId run_screen(Guide& guide, const ScreenTable<Guide, ScreenId, count>& screens, ScreenId screen) {
    const auto index = static_cast<std::size_t>(screen);
    return index < count ? screens[index](guide) : screen;
}

/// Runs screens from `first` until one returns `leave`.
template <typename Guide, typename ScreenId, std::size_t count>
void run_screens(Guide& guide, const ScreenTable<Guide, ScreenId, count>& screens, ScreenId first,
                 ScreenId leave) {
    for (ScreenId screen = first; screen != leave;) screen = run_screen(guide, screens, screen);
}

/// A guide's program body: start-up (config.zvk, palette), the screen loop
/// from the home screen until one returns `leave`, then the hand-over to the
/// main menu program.
template <typename Guide, typename ScreenId, std::size_t count>
[[noreturn]] void run_guide(console::Console& console, const ScreenTable<Guide, ScreenId, count>& screens,
                            ScreenId home, ScreenId leave) {
    Guide guide = start_guide<Guide>(console);
    run_screens(guide, screens, home, leave);
    console.run_program(main_menu_program);
}

}  // namespace guide_common
