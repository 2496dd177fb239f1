#include "terminal/graphics.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "console/screen.hpp"
#include "terminal/blocks.hpp"
#include "terminal/graphics_images.hpp"
#include "terminal/layout.hpp"

namespace terminal::graphics {
namespace {

using console::video::palette;

/// The pixel span of picture [in_size] that output cell i of out_size covers.
std::pair<int, int> source_span(int i, int out_size, int in_size) {
    int a = i * in_size / out_size;
    int b = std::max(a + 1, (i + 1) * in_size / out_size);
    return {a, b};
}

/// A cell of up to four quarters (colours 0-3, in the order upper left,
/// upper right, lower left, lower right) in at most two colours: the two
/// that cover most of it, the other quarters in the nearer of them.
TermCell quarter_cell(const std::array<int, 4>& quarter, const std::array<int, 4>& weight) {
    std::array<int, 4> total{};
    for (std::size_t q = 0; q < 4; ++q) total[static_cast<std::size_t>(quarter[q])] += weight[q];
    int first = 0;
    for (int c = 1; c < 4; ++c) {
        if (total[static_cast<std::size_t>(c)] >= total[static_cast<std::size_t>(first)]) first = c;
    }
    int second = -1;
    for (int c = 0; c < 4; ++c) {
        if (c == first || total[static_cast<std::size_t>(c)] == 0) continue;
        if (second < 0 || total[static_cast<std::size_t>(c)] >= total[static_cast<std::size_t>(second)])
            second = c;
    }
    if (second < 0)
        return {U' ', Pen{palette[static_cast<std::size_t>(first)], palette[static_cast<std::size_t>(first)],
                          false}};
    auto distance = [](const Rgb& a, const Rgb& b) {
        int dr = a.r - b.r;
        int dg = a.g - b.g;
        int db = a.b - b.b;
        return dr * dr + dg * dg + db * db;
    };
    int mask = 0;
    for (std::size_t q = 0; q < 4; ++q) {
        int c = quarter[q];
        bool is_first =
            c == first ||
            (c != second &&
             distance(palette[static_cast<std::size_t>(c)], palette[static_cast<std::size_t>(first)]) <
                 distance(palette[static_cast<std::size_t>(c)], palette[static_cast<std::size_t>(second)]));
        if (is_first) mask |= 1 << q;
    }
    // The upper left quarter in the foreground, as an upper half block has it.
    if ((mask & 1) == 0) {
        mask ^= 15;
        std::swap(first, second);
    }
    return {block_with(mask),
            Pen{palette[static_cast<std::size_t>(first)], palette[static_cast<std::size_t>(second)], false}};
}

}  // namespace

int dominant_colour(ConstMemory memory, int x0, int x1, int y0, int y1) {
    std::array<int, 4> count{};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ++count[static_cast<std::size_t>(pixel(memory, x, y))];
    }
    int best = 0;
    int best_weight = count[0];
    for (int c = 1; c < 4; ++c) {
        int weight = 3 * count[static_cast<std::size_t>(c)];
        if (weight > 0 && weight >= best_weight) {
            best = c;
            best_weight = weight;
        }
    }
    return best;
}

Frame compose_graphics(ConstMemory memory, int terminal_rows, int terminal_cols, PictureMode mode,
                       bool half_blocks) {
    Placement place = place_screen(terminal_rows, terminal_cols);
    if (!place.fits) return compose_notice(terminal_rows, terminal_cols);

    // The picture fills the area the text screen would fill at the largest
    // scale that fits, as the PC's monitor shows both modes alike.
    int cols = console::screen_columns;
    int rows = console::screen_rows;
    if (terminal_cols * console::screen_rows >= terminal_rows * console::screen_columns) {
        rows = terminal_rows;
        cols = terminal_rows * console::screen_columns / console::screen_rows;
    } else {
        cols = terminal_cols;
        rows = terminal_cols * console::screen_rows / console::screen_columns;
    }
    int top = (terminal_rows - rows) / 2;
    int left = (terminal_cols - cols) / 2;

    Frame frame(terminal_rows, terminal_cols, TermCell{U' ', Pen{palette[0], palette[0], false}});
    frame.cursor = TermCursor{0, 0, false};
    if (mode == PictureMode::sixel || mode == PictureMode::kitty) {
        // The cells under the image stay black blanks.
        Frame::Image image;
        image.row = top;
        image.col = left;
        if (mode == PictureMode::sixel) {
            image.bytes = sixel_image(memory, cols * cell_pixel_width, rows * cell_pixel_height);
        } else {
            image.bytes = kitty_image(memory, cols, rows);
            image.erase = kitty_erase();
        }
        frame.image = std::move(image);
        return frame;
    }

    // Blanks in one colour go out as blanks; block characters may stand
    // for one another.
    frame.picture = mode != PictureMode::shades;
    const int across = mode == PictureMode::blocks && !half_blocks ? 2 : 1;
    const int down = mode == PictureMode::shades ? 1 : 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            std::array<int, 4> quarter{};
            std::array<int, 4> weight{};
            for (int q = 0; q < 4; ++q) {
                int sub_x = std::min(q & 1, across - 1);
                int sub_y = std::min(q >> 1, down - 1);
                auto [x0, x1] = source_span(across * c + sub_x, across * cols, width);
                auto [y0, y1] = source_span(down * r + sub_y, down * rows, height);
                quarter[static_cast<std::size_t>(q)] = dominant_colour(memory, x0, x1, y0, y1);
                weight[static_cast<std::size_t>(q)] = (x1 - x0) * (y1 - y0);
            }
            TermCell cell = quarter_cell(quarter, weight);
            // A blank's foreground does not show: one for all of them, so
            // that only the background changes from cell to cell.
            if (mode == PictureMode::shades) cell.pen.fg = palette[3];
            frame.at(top + r, left + c) = cell;
        }
    }
    return frame;
}

}  // namespace terminal::graphics
