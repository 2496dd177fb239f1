// The renderer's bytes go into a real terminal emulator; every cell it shows
// must match the screen model, whatever shortcuts the renderer takes.
#include "platform/renderer.hpp"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "platform/cp437.hpp"
#include "platform/layout.hpp"
#include "virtual_terminal.hpp"

namespace {

using platform::ColourMode;
using platform::Renderer;
using test_support::VirtualTerminal;

// Red goes to bits 16 to 23, green to 8 to 15 and blue to the low byte, so r 0xAA with the rest 0
// gives 0xAA0000, the form the tests below write colours in.
std::uint32_t rgb(platform::Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a mode is added. The "?" is reached only by a value outside the four.
const char* mode_name(ColourMode mode) {
    switch (mode) {
        case ColourMode::monochrome:
            return "monochrome";
        case ColourMode::ansi16:
            return "ansi16";
        case ColourMode::palette256:
            return "palette256";
        case ColourMode::truecolor:
            return "truecolor";
    }
    return "?";
}

/// Draws the model on the terminal and returns the bytes it took.
std::string present(Renderer& renderer, VirtualTerminal& term, const console::Screen& screen) {
    // Composing for the terminal's own size keeps frame and emulator in agreement. The renderer
    // sends only what changed since its last frame, so the bytes of each call must reach the same
    // terminal, in order.
    std::string bytes = renderer.render(platform::compose_text(screen, term.rows(), term.cols()));
    term.feed(bytes);
    return bytes;
}

/// What is wrong with one shown cell, or nothing.
std::string cell_error(const test_support::TermCellView& got, const console::Cell& want, ColourMode mode) {
    // The first difference found is the one reported: character, then blink, then colours. The
    // code is given as a number because it is a code page 437 value that may not print.
    if (got.ch != platform::cp437_to_unicode(want.ch)) return "character of code " + std::to_string(want.ch);
    if (got.blink != want.blink) return "blink";
    platform::Rgb fg = platform::vga_colour(want.fg);
    platform::Rgb bg = platform::vga_colour(want.bg);
    bool colours = true;
    // Each mode is held to what it can express: exact RGB in truecolor, a palette index in the two
    // indexed modes, and the terminal's defaults in monochrome.
    switch (mode) {
        case ColourMode::truecolor:
            colours = got.fg.rgb() == rgb(fg) && got.bg.rgb() == rgb(bg);
            break;
        case ColourMode::palette256:
            // The expected index comes from the platform's own function, so this checks that the
            // chosen entry reaches the cell, not that the choice is the nearest one.
            colours = got.fg.index == platform::nearest_palette256(fg) &&
                      got.bg.index == platform::nearest_palette256(bg);
            break;
        case ColourMode::ansi16:
            // The PC counts blue as 1 and red as 4 while ANSI counts them the other way round, so
            // the model's number can't be compared with the terminal's index directly.
            colours = got.fg.index == platform::ansi_index(want.fg) &&
                      got.bg.index == platform::ansi_index(want.bg);
            break;
        case ColourMode::monochrome:
            colours = got.fg.is_default && got.bg.is_default;
            break;
    }
    if (!colours) return "colours " + std::to_string(want.fg) + " on " + std::to_string(want.bg);
    return {};
}

/// Every cell of an 80 x 25 terminal against the model, and the cursor.
void expect_matches(const VirtualTerminal& term, const console::Screen& screen, ColourMode mode,
                    const std::string& context) {
    // Both sides count from 1 and use the same coordinates, which holds only when the terminal is
    // exactly 80 x 25; on a larger one the screen is shifted by its margins.
    for (int row = 1; row <= console::screen_rows; ++row) {
        for (int col = 1; col <= console::screen_columns; ++col) {
            std::string error = cell_error(term.cell(row, col), screen.cell(row, col), mode);
            // ASSERT leaves this function at the first wrong cell, so one bad frame gives one
            // message instead of up to 2000, and the cursor is then not checked. The caller
            // carries on unless it tests for the fatal failure itself.
            ASSERT_EQ(error, "") << context << " at " << row << "," << col;
        }
    }
    test_support::CursorView cursor = term.cursor();
    // The position is compared even while the cursor is hidden, so a hidden cursor must still be
    // left where the model has it.
    EXPECT_EQ(cursor.visible, screen.cursor_visible()) << context;
    EXPECT_EQ(cursor.row, screen.cursor_row()) << context;
    EXPECT_EQ(cursor.col, screen.cursor_column()) << context;
}

/// A screen with every character code and every colour pair, some blinking.
console::Screen every_code_and_colour() {
    console::Screen screen;
    // The low four bits of i give the foreground, the next three the background and the eighth the
    // blink. Cell 156 has code 156, foreground 12, background 1 (156 / 16 is 9, and 9 % 8 is 1)
    // and blinks. All 256 combinations recur every 256 cells, and 2000 cells hold seven full
    // rounds.
    for (int i = 0; i < console::screen_rows * console::screen_columns; ++i) {
        int row = i / console::screen_columns + 1;
        int col = i % console::screen_columns + 1;
        console::Cell cell;
        cell.ch = static_cast<std::uint8_t>(i % 256);
        cell.fg = static_cast<std::uint8_t>(i % 16);
        cell.bg = static_cast<std::uint8_t>((i / 16) % 8);
        cell.blink = (i / 128) % 2 == 1;
        screen.set_cell(row, col, cell);
    }
    return screen;
}

// The tests that loop over modes take them from here, so a mode left out of this list is not
// covered by them.
constexpr ColourMode all_modes[] = {ColourMode::truecolor, ColourMode::palette256, ColourMode::ansi16,
                                    ColourMode::monochrome};

TEST(Renderer, FirstFrameShowsEveryCodeAndColour) {
    for (ColourMode mode : all_modes) {
        Renderer renderer(mode);
        // Each mode gets a new terminal, so cells painted in one mode can't hide something left
        // unpainted in the next.
        VirtualTerminal term(25, 80);
        console::Screen screen = every_code_and_colour();
        present(renderer, term, screen);
        expect_matches(term, screen, mode, mode_name(mode));
    }
}

TEST(Renderer, EditsOfEveryKindStayInStepWithTheModel) {
    // Random writes, moves, scrolls, clears and cursor changes; after each
    // frame the terminal must show exactly the model.
    for (ColourMode mode : all_modes) {
        Renderer renderer(mode);
        VirtualTerminal term(25, 80);
        console::Screen screen = every_code_and_colour();
        present(renderer, term, screen);
        // The fixed seed repeats the same edits on each run of a build, and the draws don't depend
        // on the mode, so a step number in a failure names the same edit in all four modes.
        std::mt19937 random(1234);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int step = 0; step < 150; ++step) {
            // Out of ten equal draws one scrolls, one may clear, one toggles the cursor, two print
            // a run of text and the remaining five change scattered cells.
            switch (pick(0, 9)) {
                case 0:
                    screen.scroll_up();
                    break;
                case 1:
                    // The second draw brings clearing down to about one step in 60, so most frames
                    // still have varied content to compare.
                    if (pick(0, 5) == 0) screen.clear();
                    break;
                case 2:
                    screen.show_cursor(!screen.cursor_visible());
                    break;
                case 3:
                case 4:
                    screen.set_colour(pick(0, 31), pick(0, 7));
                    // A run of up to 12 characters that starts near column 80 can pass the end of
                    // its row. Starting no lower than row 24 leaves a row below for it.
                    screen.locate(pick(1, 24), pick(1, 80));
                    screen.print(
                        std::string(static_cast<std::size_t>(pick(1, 12)), static_cast<char>(pick(32, 126))));
                    break;
                default: {
                    // A few scattered cells, some in the last column.
                    for (int n = pick(1, 6); n > 0; --n) {
                        console::Cell cell{static_cast<std::uint8_t>(pick(0, 255)),
                                           static_cast<std::uint8_t>(pick(0, 15)),
                                           static_cast<std::uint8_t>(pick(0, 7)), pick(0, 4) == 0};
                        // About a quarter of the cells land in column 80. Many terminals hold back
                        // the wrap after a character there until the next one is written, so a
                        // renderer that guesses the cursor position wrongly goes astray at this
                        // edge, above all in row 25, where a wrap would scroll.
                        screen.set_cell(pick(1, 25), pick(0, 3) == 0 ? 80 : pick(1, 80), cell);
                    }
                    screen.locate(pick(1, 25), pick(1, 80));
                }
            }
            present(renderer, term, screen);
            expect_matches(term, screen, mode,
                           std::string(mode_name(mode)) + " step " + std::to_string(step));
            // The ASSERT in expect_matches returns only from that function. Without this check,
            // later steps would repeat the same failure against a terminal already out of step.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

/// A guide-like menu: a white screen with a red banner and a list of items.
console::Screen menu_screen(int marked) {
    console::Screen screen;
    // The colour is set before the clear because the clear fills the screen with the current
    // background. The test on a larger terminal relies on that when it expects 0xAAAAAA in a cell
    // nothing else wrote.
    screen.set_colour(15, 7, 7);
    screen.clear();
    screen.show_cursor(false);
    screen.set_colour(15, 4);
    for (int row = 1; row <= 5; ++row) {
        // Each banner row is located explicitly, so nothing depends on where printing a full 80
        // columns leaves the cursor.
        screen.locate(row, 1);
        screen.print(std::string(80, row == 3 ? 'M' : ' '));
    }
    const char* items[] = {"LOOK UP BY PART NUMBER", "LOOK UP BY CHARACTERISTICS", "INSTRUCTIONS",
                           "MANUFACTURING CAPABILITIES", "NEW PRODUCT PLANS"};
    for (int i = 0; i < 5; ++i) {
        screen.set_colour(0, 7);
        // The items stand on rows 9, 11, 13, 15 and 17 from column 20, and the marker takes
        // columns 14 to 17 of the same rows.
        screen.locate(9 + 2 * i, 20);
        screen.print(items[i]);
        screen.set_colour(1, 7);
        screen.locate(9 + 2 * i, 14);
        // The blanks are as wide as the arrow, so two menus with different markers differ in just
        // eight cells: four that lose the arrow and four that gain it. The byte limits below rest
        // on this.
        screen.print(i == marked ? "--->" : "    ");
    }
    return screen;
}

TEST(Renderer, MovingTheMenuMarkerCostsFewBytes) {
    for (ColourMode mode : all_modes) {
        SCOPED_TRACE(mode_name(mode));
        Renderer renderer(mode);
        VirtualTerminal term(25, 80);
        console::Screen screen = menu_screen(0);
        present(renderer, term, screen);
        // Painting the screen takes at least a byte a cell, however few
        // sequences a terminal that erases needs for its blanks.
        const std::size_t full = console::screen_rows * console::screen_columns;
        // Item 0 is already marked on the terminal, so the first move is to item 1.
        for (int marked = 1; marked < 5; ++marked) {
            screen = menu_screen(marked);
            // The model is rebuilt from nothing each time, so the saving has to come from
            // comparing the new frame with the last one, not from knowing which calls were made.
            std::size_t cost = present(renderer, term, screen).size();
            EXPECT_LE(cost, 200u) << "marker to item " << marked;
            // With 2000 cells this asks for fewer than 100 bytes, the tighter of the two limits.
            EXPECT_LT(cost * 20, full);
            expect_matches(term, screen, mode, "marker");
        }
        // An unchanged frame must cost nothing at all, not even a cursor move or a colour reset.
        EXPECT_EQ(renderer.render(platform::compose_text(screen, 25, 80)), "") << "nothing changed";
    }
}

TEST(Renderer, InvalidatedTerminalIsPaintedAgainInFull) {
    Renderer renderer(ColourMode::truecolor);
    VirtualTerminal term(25, 80);
    console::Screen screen = menu_screen(2);
    present(renderer, term, screen);
    term.feed("\x1b[0m\x1b[2J\x1b[5;5Hgarbage");  // someone else drew on it
    // The model hasn't changed, so without this call the next frame would be empty and the garbage
    // would stay on the terminal.
    renderer.invalidate();
    present(renderer, term, screen);
    expect_matches(term, screen, ColourMode::truecolor, "after invalidate");
}

TEST(Renderer, LargerTerminalCentresTheScreenInItsBorderColour) {
    Renderer renderer(ColourMode::truecolor);
    VirtualTerminal term(31, 100);
    console::Screen screen = menu_screen(0);
    screen.set_border(1);
    // The margins are half the spare size: (31 - 25) / 2 is 3 rows and (100 - 80) / 2 is 10
    // columns. The arrow at row 9, column 14 of the model therefore shows at row 12, column 24.
    term.feed(renderer.render(platform::compose_text(screen, 31, 100)));
    // Placed at row 4, column 11 (1-based).
    EXPECT_EQ(term.cell(3 + 9, 10 + 14).ch, U'-');
    EXPECT_EQ(term.cell(3 + 9, 10 + 20).ch, U'L');
    // The screen covers rows 4 to 28 and columns 11 to 90. Besides two outer corners, these cells
    // touch it on each side: row 3 above, row 29 below, column 10 to the left and column 91 to the
    // right.
    for (auto [row, col] : {std::pair{1, 1}, {3, 50}, {31, 100}, {15, 10}, {15, 91}, {29, 50}}) {
        EXPECT_EQ(term.cell(row, col).bg.rgb(), 0x0000AAu) << row << "," << col;
    }
    EXPECT_EQ(term.cell(4, 11).bg.rgb(), 0xAA0000u);   // the banner's first cell
    EXPECT_EQ(term.cell(27, 90).bg.rgb(), 0xAAAAAAu);  // the last cell of row 24
}

TEST(Renderer, TooSmallTerminalShowsTheNotice) {
    // One row short, one column short, and two sizes far too small both ways, where the notice may
    // have to be broken over several rows.
    for (auto [rows, cols] : {std::pair{24, 80}, {25, 79}, {10, 30}, {3, 12}}) {
        Renderer renderer(ColourMode::truecolor);
        VirtualTerminal term(rows, cols);
        term.feed(renderer.render(platform::compose_text(menu_screen(0), rows, cols)));
        std::string text = term.screen_text();
        std::string flat;  // the rows as one line, runs of blanks as one
        for (char c : text) {
            if (c == '\n') c = ' ';
            // A blank is kept only after a character that isn't one, so "80 x", a line end and an
            // indented "25" still join to "80 x 25", and leading blanks vanish.
            if (c != ' ' || (!flat.empty() && flat.back() != ' ')) flat += c;
        }
        EXPECT_NE(flat.find("80 x 25"), std::string::npos) << rows << "x" << cols << "\n" << text;
        EXPECT_FALSE(term.contains("LOOK UP"));
    }
}

}  // namespace
