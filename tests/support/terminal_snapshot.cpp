/*
 * Copies the emulator's cells row by row into one flat list, so row 2, column 1 lies at index 80,
 * and adds the cursor.
 */
#include "terminal_snapshot.hpp"

namespace test_support {

Snapshot snapshot(const PtyProgram& p) {
    Snapshot s;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TermCellView c = p.cell(row, column);
            s.cells.emplace_back(c.ch, c.fg.rgb(), c.bg.rgb(), c.blink);
        }
    }
    s.cursor_row = p.cursor().row;
    s.cursor_column = p.cursor().col;
    return s;
}

}  // namespace test_support
