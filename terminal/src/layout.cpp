/*
 * Turns the program's text screen into a frame as large as the terminal, ready for drawing.
 * compose_text asks place_screen where the screen goes and copies it there cell by cell, with the
 * border colour filling the rest. When the terminal is too small in either direction,
 * compose_notice supplies a centred request to enlarge it instead. No state is kept between calls.
 */
#include "terminal/layout.hpp"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/cp437.hpp"

namespace terminal {

Placement place_screen(int terminal_rows, int terminal_cols) {
    Placement p;
    p.fits = terminal_rows >= console::screen_rows && terminal_cols >= console::screen_columns;
    if (p.fits) {
        // Integer division puts an odd spare row below the screen: 30 terminal rows around a
        // 25-row screen give top 2, leaving 3 beneath.
        p.top = (terminal_rows - console::screen_rows) / 2;
        p.left = (terminal_cols - console::screen_columns) / 2;
    }
    return p;
}

Frame compose_text(const console::Screen& screen, int terminal_rows, int terminal_cols) {
    Placement place = place_screen(terminal_rows, terminal_cols);
    if (!place.fits) return compose_notice(terminal_rows, terminal_cols);

    Rgb border = vga_colour(screen.border() & 15);
    Frame frame(terminal_rows, terminal_cols, TermCell{U' ', Pen{border, border, false}});
    for (int row = 1; row <= console::screen_rows; ++row) {
        for (int col = 1; col <= console::screen_columns; ++col) {
            const console::Cell& cell = screen.cell(row, col);
            // Screen cells count from 1 and frame cells from 0, hence the - 1. Masking the
            // background with 7 limits it to the first eight colours.
            frame.at(place.top + row - 1, place.left + col - 1) = TermCell{
                cp437_to_unicode(cell.ch), Pen{vga_colour(cell.fg), vga_colour(cell.bg & 7), cell.blink}};
        }
    }
    // A cursor outside the screen is pulled to its nearest edge, so it never lands on the border.
    int row = std::clamp(screen.cursor_row(), 1, console::screen_rows);
    int col = std::clamp(screen.cursor_column(), 1, console::screen_columns);
    frame.cursor = TermCursor{place.top + row - 1, place.left + col - 1, screen.cursor_visible(),
                              screen.cursor_shape() == console::CursorShape::block};
    return frame;
}

namespace {

/// The words of `text` in lines of at most `width` characters.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        // The 1 is the joining space: at width 10, "At least" (8) plus "80" makes 11, so "80"
        // starts a new line. A word wider than the line stays whole, and compose_notice cuts it
        // off.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

Frame compose_notice(int terminal_rows, int terminal_cols) {
    Frame frame(terminal_rows, terminal_cols, TermCell{U' ', Pen{vga_colour(7), vga_colour(0), false}});
    std::vector<std::string> lines =
        wrap("Please enlarge the terminal to at least 80 x 25 characters (now " +
                 std::to_string(terminal_cols) + " x " + std::to_string(terminal_rows) + ").",
             terminal_cols);
    // The short text may still be too tall; the loop below then drops the lines that don't fit.
    if (static_cast<int>(lines.size()) > terminal_rows) lines = wrap("At least 80 x 25", terminal_cols);

    int top = std::max(0, (terminal_rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < terminal_rows; ++i) {
        const std::string& l = lines[i];
        int left = std::max(0, (terminal_cols - static_cast<int>(l.size())) / 2);
        for (std::size_t j = 0; j < l.size() && left + static_cast<int>(j) < terminal_cols; ++j) {
            // Only the character changes; the pen stays as the frame was filled.
            frame.at(top + static_cast<int>(i), left + static_cast<int>(j)).ch =
                static_cast<unsigned char>(l[j]);
        }
    }
    frame.cursor = TermCursor{0, 0, false};
    return frame;
}

}  // namespace terminal
