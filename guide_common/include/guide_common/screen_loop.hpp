// A guide's start-up and its screen loop. Each screen draws, waits for keys
// and returns the screen that follows; the loop runs them one after the
// other, so "back to the menu" is a return value and the call stack stays
// flat however long the guide runs.
#pragma once

#include <array>
#include <cstddef>

#include "console/console_session.hpp"
#include "console/system_files.hpp"
#include "guide_common/config_file.hpp"
#include "guide_common/menu_screen.hpp"

namespace guide_common {

/// A guide's program: the function of each screen, indexed by the guide's
/// screen enumeration, whose last value `leave` ends the loop (it has no
/// function); and the home screen the loop starts from.
template <typename Guide, typename ScreenId>
struct GuideProgram {
    static constexpr std::size_t screen_count = static_cast<std::size_t>(ScreenId::leave);
    std::array<ScreenId (*)(Guide&), screen_count> screens;
    ScreenId home;

    /// Start-up without the hand-over: the guide's state on `console`, with
    /// the palette of config.zvk read before anything is drawn (the program
    /// tables are constants).
    [[nodiscard]] Guide start(console::Console& console) const {
        Guide guide(console);
        guide.palette = load_palette(console);
        return guide;
    }
    /// Runs `screen`; the screen that ends the loop (outside the table)
    /// leads to itself.
    ScreenId run_screen(Guide& guide, ScreenId screen) const {
        const auto index = static_cast<std::size_t>(screen);
        return index < screen_count ? screens[index](guide) : screen;
    }
    /// The screen loop from the home screen until one asks to leave.
    void run_screens(Guide& guide) const {
        for (ScreenId screen = home; screen != ScreenId::leave;) screen = run_screen(guide, screen);
    }
    /// Start-up, the screen loop, then the hand-over to the main menu
    /// program (or a fatal error).
    [[noreturn]] void run(console::Console& console) const {
        Guide guide = start(console);
        run_screens(guide);
        console.run_program(console::menu_program_from_guides);
    }
};

}  // namespace guide_common
