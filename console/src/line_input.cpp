// The one-line editor of line input and the questions built on it.
#include "console/line_input.hpp"

#include <algorithm>

#include "console/item_syntax.hpp"

namespace console {

namespace {

constexpr int row_cells = screen_columns;
/// The longest line a scrolling edit takes.
constexpr std::size_t max_line_length = 255;

// Edits one line in place on the screen. Cells are counted from the top
// left (0) along the rows, so a line that runs past column 80 simply goes on
// in the next row; when it would run past row 24 the rows scroll up first.
class LineEditor {
public:
    explicit LineEditor(Screen& screen)
        : screen_(screen), start_((screen.cursor_row() - 1) * row_cells + (screen.cursor_column() - 1)) {
        // A line started on row 25 cannot scroll; it keeps to that row.
        scrolls_ = start_ < text_rows * row_cells;
        limit_ = scrolls_ ? text_rows * row_cells : screen_rows * row_cells;
    }

    // Returns true when the key ends the line.
    bool handle(const Key& key) {
        if (key.is_extended()) {
            switch (key.scan) {
                case scan_code::left:
                    if (cursor_ > 0) --cursor_;
                    break;
                case scan_code::right:
                    if (cursor_ < line_.size()) ++cursor_;
                    break;
                case scan_code::home:
                    cursor_ = 0;
                    break;
                case scan_code::end:
                    cursor_ = line_.size();
                    break;
                case scan_code::del:
                    if (cursor_ < line_.size()) line_.erase(cursor_, 1);
                    break;
                default:
                    break;
            }
        } else if (key.code == key_code::enter) {
            finish();
            return true;
        } else if (key.code == key_code::backspace) {
            if (cursor_ > 0) line_.erase(--cursor_, 1);
        } else if (key.code == key_code::escape) {
            line_.clear();
            cursor_ = 0;
        } else if (key.code >= key_code::space && key.code != 127) {
            if (line_.size() < capacity()) line_.insert(cursor_++, 1, static_cast<char>(key.code));
        }
        draw();
        return false;
    }

    void draw() {
        // The cell behind the last character (the cursor at the end of the
        // line) must exist too: as with output, filling column 80 of row 24
        // scrolls at once.
        while (scrolls_ && start_ + static_cast<int>(std::max(line_.size(), cursor_)) >= limit_ &&
               start_ >= row_cells) {
            screen_.scroll_up();
            start_ -= row_cells;
        }
        Cell cell;
        cell.fg = static_cast<std::uint8_t>(screen_.foreground() & 15);
        cell.bg = static_cast<std::uint8_t>(screen_.background());
        cell.blink = screen_.foreground() >= 16;
        const std::size_t shown = std::max(line_.size(), drawn_);
        for (std::size_t i = 0; i < shown; ++i) {
            cell.ch = i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : ' ';
            const int at = start_ + static_cast<int>(i);
            screen_.set_cell(at / row_cells + 1, at % row_cells + 1, cell);
        }
        drawn_ = line_.size();
        const int at = start_ + static_cast<int>(cursor_);
        screen_.locate(at / row_cells + 1, at % row_cells + 1);
    }

    [[nodiscard]] const std::string& line() const { return line_; }

private:
    [[nodiscard]] std::size_t capacity() const {
        // On row 25 the line has only the rest of that row.
        const int room = scrolls_ ? static_cast<int>(max_line_length) : limit_ - start_ - 1;
        return static_cast<std::size_t>(std::clamp(room, 0, static_cast<int>(max_line_length)));
    }

    void finish() {
        // The start of the row below the line's last character.
        const int last = line_.empty() ? start_ : start_ + static_cast<int>(line_.size()) - 1;
        screen_.locate(last / row_cells + 1, 1);
        screen_.new_line();
    }

    Screen& screen_;
    int start_;
    bool scrolls_ = true;
    int limit_ = 0;
    std::string line_;
    std::size_t cursor_ = 0;
    std::size_t drawn_ = 0;
};

void redo_from_start(Screen& screen) {
    if (screen.cursor_column() != 1) screen.new_line();
    screen.print_line("?Redo from start");
}

}  // namespace

std::string edit_line(Console& console, std::string_view prompt) {
    Screen& screen = console.screen();
    screen.print(prompt);
    const bool was_visible = screen.cursor_visible();
    screen.show_cursor(true);
    LineEditor editor(screen);
    editor.draw();
    while (!editor.handle(console.wait_key())) {
    }
    screen.show_cursor(was_visible);
    return editor.line();
}

std::string input_text(Console& console, std::string_view prompt) {
    for (;;) {
        if (auto text = parse_text_line(edit_line(console, prompt))) return *text;
        redo_from_start(console.screen());
    }
}

float input_number(Console& console, std::string_view prompt) {
    for (;;) {
        if (auto value = parse_number(edit_line(console, prompt))) return *value;
        redo_from_start(console.screen());
    }
}

}  // namespace console
