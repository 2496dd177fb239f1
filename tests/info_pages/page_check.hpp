// Checks shared by the information-page tests of both guides: a page's rows
// described as a pattern, its fixed texts, its prompt and the cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "guide_common/palette.hpp"

namespace info_pages_test {

/// A fixed text and where it stands.
struct Placed {
    int row;
    int column;
    std::string_view text;
};

/// What one page shows.
struct PageExpectation {
    std::string_view name;
    int keys_before;  ///< keys that turn the pages before this one
    /// Rows 1-24, one character each: 'B' banner box, 't' page text, '.' an
    /// empty row, 'p' the prompt.
    std::string_view rows;
    std::vector<Placed> texts;        ///< fixed texts, in the page colours
    Placed prompt;                    ///< in `yellow`
    std::vector<Placed> exact_rows;   ///< rows that hold exactly this text from column 1 (column ignored)
    std::vector<Placed> line_starts;  ///< rows whose visible text begins at the column (text ignored)
    std::vector<Placed> run_starts;   ///< a run of visible text begins at the column (text ignored)
    int cursor_row;
    int cursor_column;
};

/// Every row as the pattern says, every non-blank cell of a text row in
/// `black` on `white`, every banner row in `bright_white` on `box`, the
/// fixed texts, the prompt and the cursor.
::testing::AssertionResult shows_page(const console::Screen& screen, const guide_common::Palette& palette,
                                      const PageExpectation& page, int box);

/// A run of non-blank characters of a row and its first column.
struct Run {
    int column;
    std::string text;
};
std::vector<Run> runs(const console::Screen& screen, int row);

}  // namespace info_pages_test
