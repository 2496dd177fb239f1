// The one-line editor of line input and the questions built on it.
#include "console/line_input.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "console/item_syntax.hpp"

namespace console {

namespace {

constexpr int row_cells = screen_columns;
/// The longest line a scrolling edit takes.
constexpr std::size_t max_line_length = 255;

// Edits one line in place on the screen. Cells are counted from the top
// left (0) along the rows, so a line that runs past column 80 simply goes on
// in the next row; when it would run past row 24 the rows scroll up first.
// A typed character overtypes the one under the cursor, or is inserted
// before it while inserting; INS switches between the two for the rest of
// the line, and the cursor is a block while inserting.
class LineEditor {
public:
    LineEditor(Screen& screen, const LineKeys& keys, bool inserting)
        : screen_(screen),
          keys_(keys),
          start_((screen.cursor_row() - 1) * row_cells + (screen.cursor_column() - 1)),
          inserting_(inserting) {
        show_mode();
        // A line started on row 25 cannot scroll; it keeps to that row.
        scrolls_ = start_ < text_rows * row_cells;
        limit_ = scrolls_ ? text_rows * row_cells : screen_rows * row_cells;
    }

    // Returns true when the key ends the line.
    bool handle(const Key& key) {
        put_back_listing();
        const bool after_tab = std::exchange(after_tab_, false);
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
                case scan_code::insert:
                    inserting_ = !inserting_;
                    show_mode();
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
            if (keys_.escape_leaves) {
                escaped_ = true;
                return true;
            }
            line_.clear();
            cursor_ = 0;
        } else if (key.code == key_code::tab && keys_.complete) {
            complete(after_tab);
            after_tab_ = true;
        } else if (key.code >= key_code::space && key.code != 127) {
            type(static_cast<char>(key.code));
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
        Cell cell = current_cell();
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
    [[nodiscard]] bool escaped() const { return escaped_; }

private:
    void type(char typed) {
        if (!inserting_ && cursor_ < line_.size()) {
            line_[cursor_++] = typed;
        } else if (line_.size() < capacity()) {
            line_.insert(cursor_++, 1, typed);
        }
    }

    void show_mode() { screen_.set_cursor_shape(inserting_ ? CursorShape::block : CursorShape::line); }

    void complete(bool second) {
        Completion completion = keys_.complete(line_);
        if (!completion.fill.empty()) {
            line_ = completion.fill.substr(0, capacity());
            cursor_ = line_.size();
        } else if (second && !completion.candidates.empty()) {
            list(completion);
        }
    }

    /// The candidates in columns on the rows below the line, down to row
    /// 24; what does not fit is counted in the last place.
    void list(const Completion& completion) {
        const int last_line_cell = start_ + static_cast<int>(std::max<std::size_t>(line_.size(), 1)) - 1;
        const int first_row = last_line_cell / row_cells + 2;
        if (first_row > text_rows) return;
        std::size_t width = 1;
        for (const std::string& name : completion.candidates) width = std::max(width, name.size());
        width = std::min<std::size_t>(width + 2, row_cells);
        const std::size_t per_row = row_cells / width;
        const std::size_t places = per_row * static_cast<std::size_t>(text_rows - first_row + 1);
        std::vector<std::string> shown = completion.candidates;
        std::size_t more = completion.more;
        if (shown.size() > places) {
            more += shown.size() - places + 1;
            shown.resize(places - 1);
        }
        if (more > 0) shown.push_back("... " + std::to_string(more) + " more");
        const int rows = static_cast<int>((shown.size() + per_row - 1) / per_row);
        listed_from_ = first_row;
        listed_rows_.clear();
        for (int row = first_row; row < first_row + rows; ++row) {
            std::array<Cell, row_cells> cells{};
            for (int column = 1; column <= row_cells; ++column) cells[column - 1] = screen_.cell(row, column);
            listed_rows_.push_back(cells);
        }
        Cell cell = current_cell();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int row = first_row + static_cast<int>(i / per_row);
            const int column = static_cast<int>((i % per_row) * width) + 1;
            for (std::size_t j = 0; j < width && column + static_cast<int>(j) <= row_cells; ++j) {
                cell.ch = j < shown[i].size() ? static_cast<std::uint8_t>(shown[i][j]) : ' ';
                screen_.set_cell(row, column + static_cast<int>(j), cell);
            }
        }
    }

    /// The rows under a listing as they were before it.
    void put_back_listing() {
        for (std::size_t i = 0; i < listed_rows_.size(); ++i) {
            const int row = listed_from_ + static_cast<int>(i);
            for (int column = 1; column <= row_cells; ++column)
                screen_.set_cell(row, column, listed_rows_[i][column - 1]);
        }
        listed_rows_.clear();
    }

    [[nodiscard]] Cell current_cell() const {
        Cell cell;
        cell.fg = static_cast<std::uint8_t>(screen_.foreground() & 15);
        cell.bg = static_cast<std::uint8_t>(screen_.background());
        cell.blink = screen_.foreground() >= 16;
        return cell;
    }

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
    const LineKeys& keys_;
    int start_;
    bool inserting_;
    bool scrolls_ = true;
    int limit_ = 0;
    std::string line_;
    std::size_t cursor_ = 0;
    std::size_t drawn_ = 0;
    bool escaped_ = false;
    bool after_tab_ = false;  // the last key was TAB
    int listed_from_ = 0;
    std::vector<std::array<Cell, row_cells>> listed_rows_;  // what a listing covers
};

void redo_from_start(Screen& screen) {
    if (screen.cursor_column() != 1) screen.new_line();
    screen.print_line("?Redo from start");
}

}  // namespace

std::optional<std::string> edit_line(Console& console, std::string_view prompt, const LineKeys& keys) {
    Screen& screen = console.screen();
    screen.print(prompt);
    const bool was_visible = screen.cursor_visible();
    const CursorShape shape = screen.cursor_shape();
    screen.show_cursor(true);
    // The PC's editor overtypes until INS; the modern key style inserts.
    LineEditor editor(screen, keys, console.modern_keys());
    editor.draw();
    while (!editor.handle(console.wait_key())) {
    }
    screen.set_cursor_shape(shape);
    screen.show_cursor(was_visible);
    if (editor.escaped()) return std::nullopt;
    return editor.line();
}

std::string edit_line(Console& console, std::string_view prompt) {
    return *edit_line(console, prompt, LineKeys{});
}

std::optional<std::string> input_text(Console& console, std::string_view prompt, const LineKeys& keys) {
    for (;;) {
        std::optional<std::string> line = edit_line(console, prompt, keys);
        if (!line) return std::nullopt;
        if (auto text = parse_text_line(*line)) return *text;
        redo_from_start(console.screen());
    }
}

std::string input_text(Console& console, std::string_view prompt) {
    return *input_text(console, prompt, LineKeys{});
}

std::optional<float> input_number(Console& console, std::string_view prompt, const LineKeys& keys) {
    for (;;) {
        std::optional<std::string> line = edit_line(console, prompt, keys);
        if (!line) return std::nullopt;
        if (auto value = parse_number(*line)) return *value;
        redo_from_start(console.screen());
    }
}

float input_number(Console& console, std::string_view prompt) {
    return *input_number(console, prompt, LineKeys{});
}

}  // namespace console
