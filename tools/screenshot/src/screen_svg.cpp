/*
 * Draws the text screen or the graphics screen as an SVG document, returned as a string.
 * screen_svg walks the rows once and collects rectangles and characters in two separate strings,
 * which it joins at the end so that the characters lie above the backgrounds. The header is made
 * after that walk, because blinking text adds a legend and so changes the height. graphics_svg
 * needs no such delay: it writes runs of equal pixels straight into the output, scaled to the same
 * picture size.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/code_page.hpp"
#include "console/palette.hpp"
#include "screenshot/pictures.hpp"

namespace screenshot {
namespace {

// With 80 x 25 cells this gives 800 x 500; the fixed scale of 2.5 in graphics_svg depends on that
// size.
constexpr int cell_width = 10;
constexpr int cell_height = 20;
constexpr int legend_height = 28;
constexpr const char* font = "DejaVu Sans Mono, Menlo, Consolas, monospace";

// Seven characters and the terminating null fill the buffer exactly.
std::string hex(console::Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

/// A character of the screen as SVG text, in Unicode, with the characters
/// that XML gives a meaning escaped.
std::string glyph(std::uint8_t code) {
    char32_t ch = console::cp437_to_unicode(code);
    if (ch == U'&') return "&amp;";
    if (ch == U'<') return "&lt;";
    if (ch == U'>') return "&gt;";
    std::string out;
    console::append_utf8(out, ch);
    return out;
}

// Codes that leave no mark in a cell. They get no text, though their background is still drawn.
bool blank(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 0xFF;
}

std::string header(int width, int height, const std::string& title) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\">\n<title>" + title + "</title>\n";
}

}  // namespace

std::string screen_svg(const console::Screen& screen, const std::string& title) {
    const int width = console::screen_columns * cell_width;
    const int height = console::screen_rows * cell_height;
    bool any_blink = false;
    std::string svg;
    std::string text;
    for (int row = 1; row <= console::screen_rows; ++row) {
        const int y = (row - 1) * cell_height;
        // Backgrounds as runs of one colour.
        for (int col = 1; col <= console::screen_columns;) {
            // The run ends one column past its last cell, so its width is end - col: columns 1 to
            // 30 in one colour give x 0 and width 300.
            const std::uint8_t bg = screen.cell(row, col).bg;
            int end = col;
            while (end <= console::screen_columns && screen.cell(row, end).bg == bg) ++end;
            svg += "<rect x=\"" + std::to_string((col - 1) * cell_width) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"" + std::to_string((end - col) * cell_width) + "\" height=\"" +
                   std::to_string(cell_height) + "\" fill=\"" + hex(console::vga_colour(bg)) + "\"/>\n";
            col = end;
        }
        // Characters grouped by colour and blink, one text element a group,
        // each character placed on its cell so that the font's own advance
        // does not matter.
        struct Group {
            std::uint8_t fg;
            bool blink;
            std::string xs;
            std::string chars;
        };
        // Started afresh for each row, since a text element carries a single y for all its
        // characters.
        std::vector<Group> groups;
        for (int col = 1; col <= console::screen_columns; ++col) {
            const console::Cell& cell = screen.cell(row, col);
            if (blank(cell.ch)) continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return g.fg == cell.fg && g.blink == cell.blink;
            });
            if (group == groups.end())
                group = groups.insert(groups.end(), Group{cell.fg, cell.blink, "", ""});
            if (!group->xs.empty()) group->xs += ' ';
            // Positions and characters must stay in step, one x for each character. Blanks add to
            // neither, so "A B" in columns 1 to 3 gives the positions "0 20" and the characters
            // "AB". An escaped character still counts as one, because XML resolves it before the
            // text is laid out.
            group->xs += std::to_string((col - 1) * cell_width);
            group->chars += glyph(cell.ch);
        }
        for (const Group& group : groups) {
            // SVG's y is the baseline, here 15 units below the top of a 20-unit cell.
            text += "<text x=\"" + group.xs + "\" y=\"" + std::to_string(y + 15) + "\" fill=\"" +
                    hex(console::vga_colour(group.fg)) + "\"" + (group.blink ? " class=\"blink\"" : "") +
                    ">" + group.chars + "</text>\n";
        }
        // A dotted frame around each stretch of blinking characters, so that
        // a still picture shows what blinks.
        for (int col = 1; col <= console::screen_columns;) {
            if (!screen.cell(row, col).blink || blank(screen.cell(row, col).ch)) {
                ++col;
                continue;
            }
            // The stretch runs on over blinking blanks, so words stay in one frame, and is then
            // trimmed at its right end. The trimming stops at col at the latest, which is known
            // not to be blank. Blinking "GO ON" in columns 1 to 5 with blinking blanks in 6 and 7
            // moves end from 8 back to 6, a frame 50 wide.
            int end = col;
            while (end <= console::screen_columns && screen.cell(row, end).blink) ++end;
            while (blank(screen.cell(row, end - 1).ch)) --end;
            any_blink = true;
            // Inset by one unit at top and bottom: the next row's backgrounds are painted later
            // and would otherwise cover the lower edge.
            svg += "<rect x=\"" + std::to_string((col - 1) * cell_width) + "\" y=\"" + std::to_string(y + 1) +
                   "\" width=\"" + std::to_string((end - col) * cell_width) + "\" height=\"" +
                   std::to_string(cell_height - 2) +
                   "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1\" stroke-dasharray=\"2 2\"/>\n";
            col = end;
        }
    }
    std::string out = header(width, height + (any_blink ? legend_height : 0), title);
    // A single step makes the characters switch off and on abruptly instead of fading.
    out += "<style>text { font-family: " + std::string(font) +
           "; font-size: 16px; white-space: pre; }\n"
           ".blink { animation: blink 1s steps(1) infinite; }\n"
           "@keyframes blink { 50% { opacity: 0; } }</style>\n";
    // SVG paints in document order, so the rectangles have to come before the text.
    out += svg;
    out += text;
    // The legend lies in the strip below the last row, which the header's height includes only in
    // this case.
    if (any_blink) {
        out += "<rect x=\"0\" y=\"" + std::to_string(height) + "\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(legend_height) + "\" fill=\"#ffffff\"/>\n";
        out += "<rect x=\"8\" y=\"" + std::to_string(height + 6) +
               "\" width=\"30\" height=\"16\" fill=\"#000000\" stroke=\"#000000\"/>\n";
        out += "<rect x=\"9\" y=\"" + std::to_string(height + 7) +
               "\" width=\"28\" height=\"14\" fill=\"none\" stroke=\"#ffffff\" stroke-dasharray=\"2 2\"/>\n";
        out += "<text x=\"48\" y=\"" + std::to_string(height + 19) +
               "\" fill=\"#000000\">text in a dotted frame blinks on the screen</text>\n";
    }
    out += "</svg>\n";
    return out;
}

std::string graphics_svg(console::ConstVideoMemory memory, const std::string& title) {
    // Each pixel 2.5 x 2.5 of the text screen's 800 x 500, as the monitor
    // shows 320 x 200 on the area of 80 x 25 cells.
    const int width = console::screen_columns * cell_width;
    const int height = console::screen_rows * cell_height;
    std::string out = header(width, height, title);
    // Inside this group the units are screen pixels. Scaled edges can fall on half units, and
    // crispEdges asks the renderer not to smooth them into visible seams.
    out += "<g transform=\"scale(2.5 2.5)\" shape-rendering=\"crispEdges\">\n";
    out +=
        "<rect width=\"320\" height=\"200\" fill=\"" + hex(console::video::palette_colour(0)) + "\"/>\n";
    for (int y = 0; y < console::video::height; ++y) {
        for (int x = 0; x < console::video::width;) {
            const int colour = console::video::pixel(memory, x, y);
            // Equal neighbours in a line share one rectangle: pixels 10 to 14 in one colour give x
            // 10 and width 5.
            int end = x;
            while (end < console::video::width && console::video::pixel(memory, end, y) == colour) ++end;
            // Colour 0 is already there from the full-size rectangle, so its runs are left out to
            // keep the file small.
            if (colour != 0) {
                out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                       std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       hex(console::video::palette_colour(colour)) + "\"/>\n";
            }
            x = end;
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace screenshot
