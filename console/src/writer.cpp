// The text writer: how output moves the cursor, wraps, scrolls, tabs and
// fits items into the rest of a row.
#include <array>

#include "console/mask_format.hpp"
#include "console/number_format.hpp"
#include "console/screen.hpp"

namespace console {

namespace {

constexpr std::array<int, 6> zone_starts{1, 15, 29, 43, 57, 71};

bool is_zone_start(int column) {
    for (int start : zone_starts) {
        if (start == column) return true;
    }
    return false;
}

}  // namespace

void Screen::new_line() {
    col_ = 1;
    if (row_ >= text_rows) {
        // Rows 1 to 24 scroll; row 25 stays as it is.
        row_ = text_rows;
        scroll_up();
    } else {
        ++row_;
        touch();
    }
}

void Screen::put_char(std::uint8_t ch) {
    Cell cell = blank_cell();
    cell.ch = ch;
    cells_[static_cast<std::size_t>((row_ - 1) * screen_columns + (col_ - 1))] = cell;
    touch();
    if (col_ < screen_columns) {
        ++col_;
    } else {
        // The 80th character of a row moves the cursor on at once.
        new_line();
    }
}

void Screen::print(std::string_view item) {
    const auto room = static_cast<std::size_t>(screen_columns - col_ + 1);
    if (col_ != 1 && item.size() > room) new_line();
    for (char c : item) put_char(static_cast<std::uint8_t>(c));
}

void Screen::print_line(std::string_view item) {
    print(item);
    new_line();
}

void Screen::tab(int column) {
    // Columns beyond the row count round the row, as on the PC.
    if (column < 1) column = 1;
    column = (column - 1) % screen_columns + 1;
    if (col_ > column) new_line();
    while (col_ < column) put_char(' ');
}

void Screen::next_zone() {
    do {
        put_char(' ');
    } while (!is_zone_start(col_));
}

void Screen::print_number(float value) {
    print(format_number(value));
}

void Screen::print_masked(std::string_view mask, float value) {
    print(format_masked(mask, value));
}

}  // namespace console
