/*
 * Shows a page of placed texts, with or without a banner, and waits for a key. The texts of a row
 * are joined into one padded line, and the prompt is placed last.
 */
#include "guide_common/text_page.hpp"

#include <algorithm>
#include <string>

namespace guide_common {

std::string page_line(std::span<const PageText> texts, int row) {
    std::string line;
    for (const PageText& piece : texts) {
        if (piece.row != row) continue;
        auto start = static_cast<std::size_t>(piece.column - 1);
        // Columns count from 1. "AB" at column 1 and "CD" at column 5 give "AB  CD"; a piece whose
        // column is already covered is appended, not overlaid. Pieces join in list order, so those
        // of a row should be listed left to right.
        if (line.size() < start) line.resize(start, ' ');
        line += piece.text;
    }
    return line;
}

console::Key show_text_page(console::Console& console, const Palette& palette, const TextPage& page,
                            const BannerBox& banner) {
    console::Screen& screen = console.screen();
    if (page.banner && banner.banner != nullptr) {
        draw_banner(console, palette, banner);
    } else {
        screen.clear();
    }
    screen.set_colour(palette.black, palette.white);

    // Every row from the cursor's row down to the last text row is one line,
    // empty lines included.
    int last_row = 0;
    for (const PageText& piece : page.texts) last_row = std::max(last_row, piece.row);
    // Text placed above the cursor's row is not printed.
    for (int row = screen.cursor_row(); row <= last_row; ++row) {
        std::string line = page_line(page.texts, row);
        if (line.empty()) {
            screen.new_line();
        } else {
            screen.print_line(line);
        }
    }

    screen.set_colour(palette.yellow, palette.white);
    screen.locate(page.prompt.row, 1);
    if (page.prompt.line_end) {
        screen.print_line(page.prompt.text);
    } else {
        screen.print(page.prompt.text);
    }
    return console.key_wait();
}

}  // namespace guide_common
