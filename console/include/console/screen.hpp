// The 80 x 25 text screen of the PC and the output rules of its text writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
/// Rows written by ordinary output; row 25 is the function-key label line.
inline constexpr int text_rows = 24;

/// One character cell: a code page 437 code and its attribute.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;  ///< 0-15
    std::uint8_t bg = 0;  ///< 0-7
    bool blink = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// The cursor's shape: the underline of ordinary typing, or the larger block
/// that line input shows while it inserts.
enum class CursorShape : std::uint8_t { line, block };

/// The text screen: cells, cursor, current colours, border, key line switch.
/// Rows and columns count from 1. Every change bumps version(), so a display
/// backend can tell cheaply whether anything needs presenting.
class Screen {
public:
    Screen();

    // --- colours -------------------------------------------------------
    /// Foreground 0-31 (16 and more: the colour 16 lower, blinking),
    /// background 0-7 (higher values are taken modulo 8).
    void set_colour(int foreground, int background);
    void set_colour(int foreground, int background, int border);
    void set_border(int border);
    [[nodiscard]] int foreground() const { return fg_; }  ///< as set, 0-31
    [[nodiscard]] int background() const { return bg_; }
    [[nodiscard]] int border() const { return border_; }

    /// Function-key label line on row 25 (every guide switches it off).
    void set_key_line(bool on);
    [[nodiscard]] bool key_line() const { return key_line_; }

    // --- cursor --------------------------------------------------------
    void locate(int row, int column);
    void show_cursor(bool visible);
    void set_cursor_shape(CursorShape shape);
    [[nodiscard]] int cursor_row() const { return row_; }
    [[nodiscard]] int cursor_column() const { return col_; }
    [[nodiscard]] bool cursor_visible() const { return cursor_visible_; }
    [[nodiscard]] CursorShape cursor_shape() const { return cursor_shape_; }

    // --- output --------------------------------------------------------
    /// Clears the text rows to blanks in the current colours; cursor to 1,1.
    void clear();
    /// One text item: a line end first when the cursor is not in column 1
    /// and the item does not fit in the rest of the row; then the characters.
    void print(std::string_view item);
    /// print(item) followed by a line end.
    void print_line(std::string_view item);
    /// A line end: column 1 of the next row, scrolling rows 1-24 on row 24.
    void new_line();
    /// Writes one character at the cursor and advances (80th column wraps).
    void put_char(std::uint8_t ch);
    /// Tab to column n: blanks up to n, first a new row when beyond n.
    void tab(int column);
    /// Next 14-column print zone (at least one blank).
    void next_zone();
    /// A number in its standard printed form, as one item.
    void print_number(float value);
    /// A number through a mask, as one item.
    void print_masked(std::string_view mask, float value);
    /// Scrolls rows 1-24 up by one, the new row 24 blank in the current colours.
    void scroll_up();

    // --- reading back --------------------------------------------------
    [[nodiscard]] const Cell& cell(int row, int column) const;
    /// The characters of one row, 80 bytes of code page 437.
    [[nodiscard]] std::string row_text(int row) const;
    /// row_text without trailing blanks.
    [[nodiscard]] std::string row_trimmed(int row) const;
    [[nodiscard]] std::uint64_t version() const { return version_; }

    /// Overwrites one cell directly (no cursor movement); for backends and
    /// line-input echo.
    void set_cell(int row, int column, const Cell& cell);

private:
    [[nodiscard]] Cell blank_cell() const;
    void touch() { ++version_; }

    std::array<Cell, screen_rows * screen_columns> cells_{};
    int row_ = 1;
    int col_ = 1;
    bool cursor_visible_ = true;
    CursorShape cursor_shape_ = CursorShape::line;
    int fg_ = 7;
    int bg_ = 0;
    int border_ = 0;
    bool key_line_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace console
