/*
 * Compares a rendered screen with the description of one page and returns at the first mismatch,
 * so a failure names a single cause together with the page. The row pattern is checked first, then
 * the fixed texts, the prompt, the exact rows, the places where text begins and last the cursor.
 * Colours of whole rows are compared cell by cell, and the left edge of a row is found by
 * splitting its text into runs. Screen rows and columns count from 1 while strings count from 0,
 * hence the shifts by one.
 */
#include "page_check.hpp"

#include "screen_check.hpp"

namespace info_pages_test {

using test_support::dump;

namespace {

::testing::AssertionResult cells_in(const console::Screen& screen, int row, bool blanks_too, int fg, int bg) {
    for (int column = 1; column <= console::screen_columns; ++column) {
        const console::Cell& cell = screen.cell(row, column);
        // Page text is judged by its visible characters; banner rows pass `blanks_too`, so the
        // empty cells inside the box must have its colours as well.
        if (!blanks_too && cell.ch == ' ') continue;
        // Blinking is held apart from the foreground number and is folded in here as 16: a
        // blinking 7 compares as 23 and so differs from a steady 7.
        int cell_fg = cell.fg + (cell.blink ? 16 : 0);
        // The expected background is reduced to 0-7 before comparing, so an expected 15 accepts a
        // cell with 7. The message below prints the value before that reduction.
        if (cell_fg != fg || cell.bg != bg % 8) {
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << column << " has colours " << cell_fg << " on "
                   << int(cell.bg) << ", expected " << fg << " on " << bg << "\n"
                   << dump(screen);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Splits a row at its spaces: "  AB C" gives AB at column 3 and C at column 6. A blank row gives
// an empty vector, which callers must test before using `front()`.
std::vector<Run> runs(const console::Screen& screen, int row) {
    const std::string text = screen.row_text(row);
    std::vector<Run> found;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(' ', i);
        // A run that reaches the end of the text has no space after it.
        if (end == std::string::npos) end = text.size();
        found.push_back({static_cast<int>(i) + 1, text.substr(i, end - i)});
        i = end;
    }
    return found;
}

::testing::AssertionResult shows_page(const console::Screen& screen, const guide_common::Palette& palette,
                                      const PageExpectation& page, int box) {
    // Must come before the loop, which indexes the pattern up to its 24th character.
    if (page.rows.size() != 24)
        return ::testing::AssertionFailure() << page.name << ": pattern is not 24 rows";
    for (int row = 1; row <= 24; ++row) {
        char kind = page.rows[static_cast<std::size_t>(row - 1)];
        bool blank = screen.row_trimmed(row).empty();
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        // A 'p' row has no branch of its own: here it must merely not be blank, and its text and
        // colours are checked further down.
        if (kind == '.') {
            result = test_support::row_is_blank(screen, row);
        } else if (blank) {
            result = ::testing::AssertionFailure() << "row " << row << " is blank\n" << dump(screen);
        } else if (kind == 't') {
            result = cells_in(screen, row, false, palette.black, palette.white);
        } else if (kind == 'B') {
            result = cells_in(screen, row, true, palette.bright_white, box);
        }
        if (!result) return result << " (" << page.name << ")";
    }
    for (const Placed& text : page.texts) {
        auto result =
            test_support::has_text(screen, text.row, text.column, text.text, palette.black, palette.white);
        if (!result) return result << " (" << page.name << ")";
    }
    auto prompt = test_support::has_text(screen, page.prompt.row, page.prompt.column, page.prompt.text,
                                         palette.yellow, palette.white);
    if (!prompt) return prompt << " (" << page.name << ")";
    // The search starts just past the prompt's length counted from column 1, so a prompt is taken
    // to begin there: after one of 10 characters, columns 11 onwards must be blank.
    if (test_support::text_at(screen, page.prompt.row, 1).find_first_not_of(' ', page.prompt.text.size()) !=
        std::string::npos) {
        return ::testing::AssertionFailure() << page.name << ": prompt row holds more than the prompt";
    }
    for (const Placed& exact : page.exact_rows) {
        if (screen.row_trimmed(exact.row) != exact.text) {
            return ::testing::AssertionFailure()
                   << page.name << ": row " << exact.row << " is \"" << screen.row_trimmed(exact.row)
                   << "\", expected \"" << exact.text << "\"";
        }
    }
    for (const Placed& start : page.run_starts) {
        // Column 1 is tested first, so the cell to the left is not read when there is none.
        bool starts = screen.cell(start.row, start.column).ch != ' ' &&
                      (start.column == 1 || screen.cell(start.row, start.column - 1).ch == ' ');
        if (!starts) {
            return ::testing::AssertionFailure() << page.name << ": no text begins at row " << start.row
                                                 << " column " << start.column << "\n"
                                                 << dump(screen);
        }
    }
    for (const Placed& start : page.line_starts) {
        // Stricter than the check above: the first run of the row must stand at the column, so
        // text further left fails even if another run begins there.
        auto row_runs = runs(screen, start.row);
        if (row_runs.empty() || row_runs.front().column != start.column) {
            return ::testing::AssertionFailure() << page.name << ": row " << start.row
                                                 << " does not begin at column " << start.column << "\n"
                                                 << dump(screen);
        }
    }
    if (screen.cursor_row() != page.cursor_row || screen.cursor_column() != page.cursor_column) {
        return ::testing::AssertionFailure()
               << page.name << ": cursor at " << screen.cursor_row() << "," << screen.cursor_column()
               << ", expected " << page.cursor_row << "," << page.cursor_column;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace info_pages_test
