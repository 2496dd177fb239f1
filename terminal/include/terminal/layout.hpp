// Where the PC's 80 x 25 screen stands in the terminal: at the top-left of a
// terminal of exactly that size, centred in a larger one with the border
// colour around it, and a notice instead when the terminal is too small.
#pragma once

#include "console/screen.hpp"
#include "terminal/terminal_frame.hpp"

namespace terminal {

/// Top-left terminal position of the PC screen, and whether it fits.
struct Placement {
    int top = 0;
    int left = 0;
    bool fits = false;
};

[[nodiscard]] Placement place_screen(int terminal_rows, int terminal_cols);

/// The text screen as the terminal shows it.
[[nodiscard]] Frame compose_text(const console::Screen& screen, int terminal_rows, int terminal_cols);

/// The notice shown while the terminal is smaller than 80 x 25.
[[nodiscard]] Frame compose_notice(int terminal_rows, int terminal_cols);

}  // namespace terminal
