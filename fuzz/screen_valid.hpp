// What every screen the programs show must be: the 80 x 25 cells with
// colours the PC has, the cursor on the screen.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "console/screen.hpp"

namespace fuzz {

inline void require_valid_screen(const console::Screen& screen) {
    const int row = screen.cursor_row();
    const int column = screen.cursor_column();
    bool valid = row >= 1 && row <= console::screen_rows && column >= 1 && column <= console::screen_columns;
    for (int r = 1; valid && r <= console::screen_rows; ++r) {
        for (int c = 1; c <= console::screen_columns; ++c) {
            const console::Cell& cell = screen.cell(r, c);
            if (cell.fg > 15 || cell.bg > 7) valid = false;
        }
    }
    if (!valid) {
        std::fprintf(stderr, "invalid screen: cursor at %d,%d\n", row, column);
        std::abort();
    }
}

}  // namespace fuzz
