/*
 * Turns the graphics screen's video memory into a frame of terminal cells. Each cell stands for
 * two picture points, one above the other, and each point is the average of the memory pixels it
 * covers. The picture is scaled to the terminal and centred on black; when place_screen finds no
 * room, a notice takes its place.
 */
#include "platform/graphics.hpp"

#include <algorithm>
#include <array>

#include "console/screen.hpp"
#include "platform/layout.hpp"

namespace platform::graphics {
namespace {

constexpr std::array<Rgb, 4> palette = {{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

/// The average colour of the source pixels [x0, x1) x [y0, y1).
Rgb average(ConstMemory memory, int x0, int x1, int y0, int y1) {
    int r = 0;
    int g = 0;
    int b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb& c = palette[static_cast<std::size_t>(pixel(memory, x, y))];
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    // Adding n / 2 rounds to the nearest value: 0x55 and 0x00 give (85 + 1) / 2 = 43. The area
    // must hold at least one pixel, or this divides by zero; source_span sees to that.
    return {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
            static_cast<std::uint8_t>((b + n / 2) / n)};
}

}  // namespace

Rgb palette_colour(int colour) {
    return palette[static_cast<std::size_t>(colour & 3)];
}

Frame compose_graphics(ConstMemory memory, int terminal_rows, int terminal_cols) {
    Placement place = place_screen(terminal_rows, terminal_cols);
    if (!place.fits) return compose_notice(terminal_rows, terminal_cols);

    // The picture fills the area the text screen would fill at the largest
    // scale that fits, as the PC's monitor shows both modes alike.
    int cols = console::screen_columns;
    int rows = console::screen_rows;
    // Cross-multiplied to compare the proportions without fractions. The limiting side is filled
    // and the other is rounded down, so the picture stays within the terminal.
    if (terminal_cols * console::screen_rows >= terminal_rows * console::screen_columns) {
        rows = terminal_rows;
        cols = terminal_rows * console::screen_columns / console::screen_rows;
    } else {
        cols = terminal_cols;
        rows = terminal_cols * console::screen_rows / console::screen_columns;
    }
    int top = (terminal_rows - rows) / 2;
    int left = (terminal_cols - cols) / 2;
    int half_rows = 2 * rows;

    Frame frame(terminal_rows, terminal_cols, TermCell{U' ', Pen{palette[0], palette[0], false}});
    auto source_span = [](int i, int out_size, int in_size) {
        int a = i * in_size / out_size;
        // An enlarged picture has more points than pixels, so a span could come out empty: point 2
        // of 8 over 4 pixels gives a = 1 and an end of 1, which max raises to 2.
        int b = std::max(a + 1, (i + 1) * in_size / out_size);
        return std::pair{a, b};
    };
    for (int r = 0; r < rows; ++r) {
        auto [y0, y1] = source_span(2 * r, half_rows, height);
        auto [y2, y3] = source_span(2 * r + 1, half_rows, height);
        for (int c = 0; c < cols; ++c) {
            auto [x0, x1] = source_span(c, cols, width);
            Rgb upper = average(memory, x0, x1, y0, y1);
            Rgb lower = average(memory, x0, x1, y2, y3);
            TermCell& cell = frame.at(top + r, left + c);
            cell = upper == lower ? TermCell{U' ', Pen{upper, upper, false}}
                                  : TermCell{U'\u2580', Pen{upper, lower, false}};
        }
    }
    frame.cursor = TermCursor{0, 0, false};
    return frame;
}

}  // namespace platform::graphics
