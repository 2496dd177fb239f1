// The guides' information pages: fixed text placed at rows and columns,
// written line by line from column 1, a closing prompt and the key wait.
#pragma once

#include <span>
#include <string_view>

#include "console/console_session.hpp"
#include "console/keys.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// A visible piece of page text and the screen row and column it starts at.
/// A page's pieces stand in row order, and within a row in column order.
struct PageText {
    int row = 0;
    int column = 0;
    std::string_view text;
};

/// The "Type any key" prompt that closes a page: from column 1 of its row.
struct PagePrompt {
    int row = 0;
    std::string_view text;
    bool line_end = false;  ///< ended by a line end, so the cursor waits on the next row
};

/// One page: an optional banner box on rows 1-5, the text, the prompt.
struct TextPage {
    bool banner = false;
    std::span<const PageText> texts;
    PagePrompt prompt;
};

/// One page line: the pieces of `row` at their columns, blank-filled between
/// them (empty when the row has no piece).
[[nodiscard]] std::string page_line(std::span<const PageText> texts, int row);

/// Draws the page and waits for a key. With a banner the page starts with
/// draw_banner (the text from row 7 on); without one the screen is cleared
/// in the colours already set. The text is written in `black` on `white`,
/// one line per row, each ended by a line end; the prompt in `yellow` on
/// `white`. Then the key wait: keys typed while the page was drawn are
/// discarded, and the key that turns the page is returned.
console::Key show_text_page(console::Console& console, const Palette& palette, const TextPage& page,
                            const BannerBox& banner = {});

}  // namespace guide_common
