// The screen model: cells, cursor, colours, border, key line, scrolling.
#include "console/screen.hpp"

#include <algorithm>
#include <stdexcept>

namespace console {

namespace {

// Rows and columns count from 1 and cells lie row by row: with 80 columns, row 2, column 1 is
// index 80. Nothing is checked here, so callers check the position first or pass constants.
constexpr std::size_t index_of(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
}

void check_position(int row, int column) {
    if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) {
        throw std::out_of_range("screen position " + std::to_string(row) + "," + std::to_string(column));
    }
}

}  // namespace

Screen::Screen() {
    cells_.fill(blank_cell());
}

// Foregrounds 16 to 31 are colours 0 to 15 blinking: 20 gives fg 4 with blink set.
Cell Screen::blank_cell() const {
    Cell cell;
    cell.ch = ' ';
    cell.fg = static_cast<std::uint8_t>(fg_ & 15);
    cell.bg = static_cast<std::uint8_t>(bg_);
    cell.blink = fg_ >= 16;
    return cell;
}

// Cells already written keep their colours; only later writes, clears and scrolls take the new
// ones, so there is no touch().
void Screen::set_colour(int foreground, int background) {
    // The PC takes the colour numbers modulo their ranges.
    fg_ = foreground & 31;
    bg_ = background & 7;
}

void Screen::set_colour(int foreground, int background, int border) {
    set_colour(foreground, background);
    set_border(border);
}

void Screen::set_border(int border) {
    const int value = border & 15;
    if (value == border_) return;
    border_ = value;
    touch();
}

void Screen::set_key_line(bool on) {
    // Without this return, switching off twice would erase whatever was written to row 25 in
    // between.
    if (on == key_line_) return;
    key_line_ = on;
    if (!on) {
        // Switching the labels off leaves row 25 blank.
        std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index_of(screen_rows, 1)), screen_columns,
                    blank_cell());
    }
    touch();
}

void Screen::locate(int row, int column) {
    // Out-of-range positions move to the nearest edge here, whereas cell() and set_cell() throw.
    row = std::clamp(row, 1, screen_rows);
    column = std::clamp(column, 1, screen_columns);
    if (row == row_ && column == col_) return;
    row_ = row;
    col_ = column;
    touch();
}

void Screen::show_cursor(bool visible) {
    if (visible == cursor_visible_) return;
    cursor_visible_ = visible;
    touch();
}

void Screen::set_cursor_shape(CursorShape shape) {
    if (shape == cursor_shape_) return;
    cursor_shape_ = shape;
    touch();
}

void Screen::clear() {
    // Row 25 lies outside the text rows and keeps its contents.
    std::fill_n(cells_.begin(), text_rows * screen_columns, blank_cell());
    row_ = 1;
    col_ = 1;
    touch();
}

void Screen::scroll_up() {
    auto first = cells_.begin();
    auto last = first + text_rows * screen_columns;
    // The ranges overlap, which std::copy allows because the destination starts before the source.
    // The cursor stays put; new_line() places it.
    std::copy(first + screen_columns, last, first);
    std::fill(last - screen_columns, last, blank_cell());
    touch();
}

const Cell& Screen::cell(int row, int column) const {
    check_position(row, column);
    return cells_[index_of(row, column)];
}

void Screen::set_cell(int row, int column, const Cell& cell) {
    check_position(row, column);
    Cell& target = cells_[index_of(row, column)];
    if (target == cell) return;
    target = cell;
    touch();
}

std::string Screen::row_text(int row) const {
    // Column 1 is in range, so this tests the row alone.
    check_position(row, 1);
    std::string text(screen_columns, ' ');
    for (int column = 1; column <= screen_columns; ++column) {
        text[static_cast<std::size_t>(column - 1)] = static_cast<char>(cells_[index_of(row, column)].ch);
    }
    return text;
}

std::string Screen::row_trimmed(int row) const {
    std::string text = row_text(row);
    // For an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace console
