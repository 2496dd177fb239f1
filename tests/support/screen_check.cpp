/*
 * Compares what a console screen holds with what a test expects. The checks read a row's text
 * through text_at, and the overload with colours runs the plain text check first, then looks at
 * the cells one by one. Failures come back as gtest results with the place and the difference, and
 * a text mismatch adds the whole screen from dump.
 */
#include "screen_check.hpp"

namespace test_support {

std::string text_at(const console::Screen& screen, int row, int column, int length) {
    std::string row_text = screen.row_text(row);
    // Columns count from 1 and the string from 0, so this treats each column as one byte of the
    // row's text. Column 0 wraps to a huge index and gets the empty result below, where substr
    // would throw.
    auto start = static_cast<std::size_t>(column - 1);
    if (start >= row_text.size()) return {};
    return length < 0 ? row_text.substr(start) : row_text.substr(start, static_cast<std::size_t>(length));
}

::testing::AssertionResult has_text(const console::Screen& screen, int row, int column, std::string_view text) {
    // Near the right edge fewer characters come back than asked for, so a text that runs past the
    // row fails the comparison.
    std::string found = text_at(screen, row, column, static_cast<int>(text.size()));
    if (found == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at row " << row << " column " << column << " expected \"" << text
                                         << "\" but found \"" << found << "\"\n"
                                         << dump(screen);
}

::testing::AssertionResult has_text(const console::Screen& screen, int row, int column, std::string_view text,
                                    int foreground, int background) {
    auto result = has_text(screen, row, column, text);
    if (!result) return result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& cell = screen.cell(row, column + static_cast<int>(i));
        // Blink counts as 16 on top of the cell's colour: a blinking cell with fg 4 matches an
        // expected foreground of 20.
        int fg = cell.fg + (cell.blink ? 16 : 0);
        // Only the expected background is reduced, so 9 matches a cell with bg 1.
        if (fg != foreground || cell.bg != background % 8) {
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" at row " << row << " column " << column << ": cell " << i
                   << " has colours " << fg << " on " << int(cell.bg) << ", expected " << foreground << " on "
                   << background;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult row_is_blank(const console::Screen& screen, int row) {
    if (screen.row_trimmed(row).empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " is not blank: \"" << screen.row_trimmed(row)
                                         << "\"";
}

std::string dump(const console::Screen& screen) {
    std::string out;
    for (int row = 1; row <= console::screen_rows; ++row) {
        out += (row < 10 ? " " : "") + std::to_string(row) + "|" + screen.row_text(row) + "|\n";
    }
    return out;
}

}  // namespace test_support
