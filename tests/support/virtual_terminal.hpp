// A real terminal emulator (libvterm) in the test process: feed it the bytes
// a program or the renderer writes, then read every cell (character,
// colours, blink), the cursor and the screen buffer in use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace test_support {

/// A colour as the emulator holds it for a cell.
struct TermColour {
    bool is_default = true;            ///< the terminal's default colour (no SGR colour set)
    bool indexed = false;              ///< set by palette index (SGR 30-37, 90-97, 38;5;n ...)
    int index = -1;                    ///< the palette index when indexed
    std::uint8_t r = 0, g = 0, b = 0;  ///< the colour as RGB (palette colours converted)
    [[nodiscard]] std::uint32_t rgb() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
};

struct TermCellView {
    char32_t ch = U' ';  ///< the first character of the cell (blank when empty)
    TermColour fg;
    TermColour bg;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
};

struct CursorView {
    int row = 1;  ///< from 1
    int col = 1;  ///< from 1
    bool visible = true;
};

class VirtualTerminal {
public:
    VirtualTerminal(int rows, int cols);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int cols);

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }
    /// Rows and columns count from 1.
    [[nodiscard]] TermCellView cell(int row, int col) const;
    [[nodiscard]] CursorView cursor() const;
    [[nodiscard]] bool alternate_screen() const { return alternate_screen_; }
    /// One row as UTF-8, trailing blanks dropped.
    [[nodiscard]] std::string row_text(int row) const;
    /// All rows, each ended by '\n' (for failure messages).
    [[nodiscard]] std::string screen_text() const;
    [[nodiscard]] bool contains(std::string_view text) const;

    /// Receives the terminal's answers (device reports) to send back.
    std::function<void(std::string_view)> on_reply;

private:
    struct State;
    State* state_;
    int rows_;
    int cols_;
    bool alternate_screen_ = false;
    bool cursor_visible_ = true;
};

}  // namespace test_support
