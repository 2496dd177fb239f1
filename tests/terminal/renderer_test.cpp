// The renderer's bytes go into a real terminal emulator; every cell it shows
// must match the screen model, whatever shortcuts the renderer takes.
#include "terminal/renderer.hpp"

#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "terminal/cp437.hpp"
#include "terminal/layout.hpp"
#include "virtual_terminal.hpp"

namespace {

using terminal::ColourMode;
using terminal::Renderer;
using test_support::VirtualTerminal;

// Each channel is widened to 32 bits before its shift, and the result has the emulator's own
// 0xRRGGBB form, so red 0xAA alone becomes 0xAA0000 and two colours compare as plain integers.
std::uint32_t rgb(terminal::Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// Names a mode for failure messages. The switch has no default, so a compiler that warns about
// unhandled enumerators points here when a mode is added.
const char* mode_name(ColourMode mode) {
    switch (mode) {
        case ColourMode::monochrome:
            return "monochrome";
        case ColourMode::ansi16:
            return "ansi16";
        case ColourMode::ansi8:
            return "ansi8";
        case ColourMode::palette256:
            return "palette256";
        case ColourMode::truecolor:
            return "truecolor";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

/// Draws the model on the terminal and returns the bytes it took.
std::string present(Renderer& renderer, VirtualTerminal& term, const console::Screen& screen) {
    // The frame is composed at the terminal's own size. A renderer and its terminal belong
    // together: the renderer sends differences from its last frame, so bytes that were rendered
    // but not fed would leave the two out of step for good.
    std::string bytes = renderer.render(terminal::compose_text(screen, term.rows(), term.cols()));
    term.feed(bytes);
    return bytes;
}

/// What is wrong with one shown cell, or nothing.
std::string cell_error(const test_support::TermCellView& got, const console::Cell& want, ColourMode mode) {
    // The checks go from character to blink to colours, and the first difference is the one
    // reported. The character is expected as its Unicode equivalent, so this helper suits
    // renderers that may send UTF-8; the tests of other character sets compare cells themselves.
    if (got.ch != terminal::cp437_to_unicode(want.ch)) return "character of code " + std::to_string(want.ch);
    if (got.blink != want.blink) return "blink";
    terminal::Rgb fg = terminal::vga_colour(want.fg);
    terminal::Rgb bg = terminal::vga_colour(want.bg);
    bool colours = true;
    switch (mode) {
        case ColourMode::truecolor:
            colours = got.fg.rgb() == rgb(fg) && got.bg.rgb() == rgb(bg);
            break;
        case ColourMode::palette256:
            // The terminal has to hold the very palette index the renderer's own lookup picks, so
            // the test does not judge how near that colour is to the original.
            colours = got.fg.index == terminal::nearest_palette256(fg) &&
                      got.bg.index == terminal::nearest_palette256(bg);
            break;
        case ColourMode::ansi16:
            // The PC and ANSI number the colours differently, red being 4 on the PC and 1 in ANSI,
            // so the model's number has to be translated before it is compared.
            colours = got.fg.index == terminal::ansi_index(want.fg) &&
                      got.bg.index == terminal::ansi_index(want.bg);
            break;
        // Light red, foreground 12, must arrive as index 1 with bold on, and red, foreground 4, as
        // the same index with bold off.
        case ColourMode::ansi8:
            // The bright foregrounds in bold, the backgrounds all dark.
            colours = got.fg.index == (terminal::ansi_index(want.fg) & 7) && got.bold == (want.fg >= 8) &&
                      got.bg.index == terminal::ansi_index(want.bg & 7);
            break;
        case ColourMode::monochrome:
            // Colour numbers of the model play no part here: both colours must have been left at
            // the terminal's default.
            colours = got.fg.is_default && got.bg.is_default;
            break;
    }
    if (!colours) return "colours " + std::to_string(want.fg) + " on " + std::to_string(want.bg);
    // An empty string means the cell matches; expect_matches relies on that.
    return {};
}

/// Every cell of an 80 x 25 terminal against the model, and the cursor.
void expect_matches(const VirtualTerminal& term, const console::Screen& screen, ColourMode mode,
                    const std::string& context) {
    // The terminal must be exactly as large as the screen, since a larger one shows it shifted by
    // its margins. The ASSERT leaves this function at the first wrong cell, skipping the cursor
    // checks, but the calling test runs on unless it looks for the failure itself.
    for (int row = 1; row <= console::screen_rows; ++row) {
        for (int col = 1; col <= console::screen_columns; ++col) {
            std::string error = cell_error(term.cell(row, col), screen.cell(row, col), mode);
            ASSERT_EQ(error, "") << context << " at " << row << "," << col;
        }
    }
    // The position is compared even while the cursor is hidden, so the renderer has to leave it in
    // the right place in either state.
    test_support::CursorView cursor = term.cursor();
    EXPECT_EQ(cursor.visible, screen.cursor_visible()) << context;
    EXPECT_EQ(cursor.row, screen.cursor_row()) << context;
    EXPECT_EQ(cursor.col, screen.cursor_column()) << context;
}

/// A screen with every character code and every colour pair, some blinking.
console::Screen every_code_and_colour() {
    console::Screen screen;
    // Everything about a cell follows from i modulo 256: the first 128 cells of a period hold the
    // 16 x 8 colour pairs steady, the next 128 the same pairs blinking. Cell i = 200 lands at row
    // 3, column 41, with code 200, foreground 8, background 12 % 8 = 4 and blink on. The 2000
    // cells hold seven whole periods.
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

// The tests that loop over modes take them from here, so a new mode is covered by them only once
// it is added to this list.
constexpr ColourMode all_modes[] = {ColourMode::truecolor, ColourMode::palette256, ColourMode::ansi16,
                                    ColourMode::ansi8, ColourMode::monochrome};

/// Whether the bytes hold an SGR parameter of the bright colours (90-97, 100-107).
bool has_bright_sgr(const std::string& bytes) {
    // Static because building a regex is costly next to using it. The class admits digits and
    // semicolons alone, so private sequences such as ESC [ ? 25 h do not match.
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    const std::sregex_iterator end;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != end; ++it) {
        std::stringstream params((*it)[1].str());
        for (std::string p; std::getline(params, p, ';');) {
            // An omitted parameter, as in ESC [ ; 1 m, comes out of the split as an empty string,
            // on which std::stoi would throw; hence the test for empty first.
            if (!p.empty() && std::stoi(p) >= 90 && std::stoi(p) <= 107) return true;
        }
    }
    return false;
}

TEST(Renderer, FirstFrameShowsEveryCodeAndColour) {
    for (ColourMode mode : all_modes) {
        // A fresh renderer and terminal for each mode make this a true first frame, with nothing
        // carried over from the mode before.
        Renderer renderer(mode);
        VirtualTerminal term(25, 80);
        console::Screen screen = every_code_and_colour();
        const std::string bytes = present(renderer, term, screen);
        expect_matches(term, screen, mode, mode_name(mode));
        // Only a terminal of 16 colours or more is sent the bright ones.
        EXPECT_EQ(has_bright_sgr(bytes), mode == ColourMode::ansi16) << mode_name(mode);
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
        // The fixed seed, set anew for each mode, makes a failing step repeatable and gives the
        // modes the same edits. The steps may differ between standard libraries, as the
        // distribution's algorithm and the order in which call arguments are evaluated are not
        // fixed by the language.
        std::mt19937 random(1234);
        // Both bounds are included, so pick(0, 9) has ten outcomes.
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int step = 0; step < 150; ++step) {
            // Of the ten outcomes, 0 to 2 are one kind of edit each, 3 and 4 both print text, and
            // 5 to 9 fall to the default, so about half the steps scatter cells.
            switch (pick(0, 9)) {
                case 0:
                    screen.scroll_up();
                    break;
                case 1:
                    // Clears in about one of sixty steps, since frequent clearing would leave
                    // little on the screen to go wrong. The other draws of this case change
                    // nothing, which tests a frame without edits.
                    if (pick(0, 5) == 0) screen.clear();
                    break;
                case 2:
                    screen.show_cursor(!screen.cursor_visible());
                    break;
                case 3:
                case 4:
                    screen.set_colour(pick(0, 31), pick(0, 7));
                    // Up to 12 characters from any column can reach past the right edge: a run of
                    // 12 from column 75 would need column 86.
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
                        // A quarter of the cells are forced into column 80. Terminals commonly
                        // hold back the wrap after a character written there, so the cursor's real
                        // position is easy to get wrong on the next move.
                        screen.set_cell(pick(1, 25), pick(0, 3) == 0 ? 80 : pick(1, 80), cell);
                    }
                    screen.locate(pick(1, 25), pick(1, 80));
                }
            }
            present(renderer, term, screen);
            expect_matches(term, screen, mode,
                           std::string(mode_name(mode)) + " step " + std::to_string(step));
            // A failed ASSERT inside expect_matches ends that function only. Without this return
            // the loop would go on and report the same broken cell for each later step.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

/// A guide-like menu: a white screen with a red banner and a list of items.
console::Screen menu_screen(int marked) {
    console::Screen screen;
    screen.set_colour(15, 7, 7);
    screen.clear();
    screen.show_cursor(false);
    screen.set_colour(15, 4);
    // A banner of five full rows in white on red: row 3 is text from edge to edge, the other four
    // are coloured blanks, which gives the erase tests something to erase.
    for (int row = 1; row <= 5; ++row) {
        screen.locate(row, 1);
        screen.print(std::string(80, row == 3 ? 'M' : ' '));
    }
    const char* items[] = {"LOOK UP BY PART NUMBER", "LOOK UP BY CHARACTERISTICS", "INSTRUCTIONS",
                           "MANUFACTURING CAPABILITIES", "NEW PRODUCT PLANS"};
    // The items stand on rows 9, 11, 13, 15 and 17, with the label at column 20 and the marker at
    // columns 14 to 17. Rows without the marker get four blanks in the marker's colours, so two
    // menus with different marks from 0 to 4 differ in just eight cells.
    for (int i = 0; i < 5; ++i) {
        screen.set_colour(0, 7);
        screen.locate(9 + 2 * i, 20);
        screen.print(items[i]);
        screen.set_colour(1, 7);
        screen.locate(9 + 2 * i, 14);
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
        for (int marked = 1; marked < 5; ++marked) {
            // The whole screen is built anew, so the saving must come from comparing frames and
            // not from knowing which cells were written.
            screen = menu_screen(marked);
            std::size_t cost = present(renderer, term, screen).size();
            EXPECT_LE(cost, 200u) << "marker to item " << marked;
            // With 2000 cells this holds the update below 100 bytes.
            EXPECT_LT(cost * 20, full);
            expect_matches(term, screen, mode, "marker");
        }
        EXPECT_EQ(renderer.render(terminal::compose_text(screen, 25, 80)), "") << "nothing changed";
    }
}

TEST(Renderer, InvalidatedTerminalIsPaintedAgainInFull) {
    Renderer renderer(ColourMode::truecolor);
    VirtualTerminal term(25, 80);
    console::Screen screen = menu_screen(2);
    present(renderer, term, screen);
    term.feed("\x1b[0m\x1b[2J\x1b[5;5Hgarbage");  // someone else drew on it
    // The menu has not changed since the last frame, so without this call the next one would be
    // empty and the foreign text would stay.
    renderer.invalidate();
    present(renderer, term, screen);
    expect_matches(term, screen, ColourMode::truecolor, "after invalidate");
}

TEST(Renderer, LargerTerminalCentresTheScreenInItsBorderColour) {
    Renderer renderer(ColourMode::truecolor);
    // Six spare rows and twenty spare columns make margins of 3 rows above and below and 10
    // columns left and right.
    VirtualTerminal term(31, 100);
    console::Screen screen = menu_screen(0);
    screen.set_border(1);
    term.feed(renderer.render(terminal::compose_text(screen, 31, 100)));
    // Placed at row 4, column 11 (1-based).
    EXPECT_EQ(term.cell(3 + 9, 10 + 14).ch, U'-');
    // The first item's label starts at row 9, column 20 of the screen, hence row 12, column 30 of
    // the terminal.
    EXPECT_EQ(term.cell(3 + 9, 10 + 20).ch, U'L');
    // Two outer corners, then the border cells that touch the screen: row 3 above it, column 10 to
    // its left, column 91 to its right (11 + 80) and row 29 below it (4 + 25). Naming std::pair
    // for the first entry fixes the type of the braced ones.
    for (auto [row, col] : {std::pair{1, 1}, {3, 50}, {31, 100}, {15, 10}, {15, 91}, {29, 50}}) {
        EXPECT_EQ(term.cell(row, col).bg.rgb(), 0x0000AAu) << row << "," << col;
    }
    EXPECT_EQ(term.cell(4, 11).bg.rgb(), 0xAA0000u);   // the banner's first cell
    EXPECT_EQ(term.cell(27, 90).bg.rgb(), 0xAAAAAAu);  // the last cell of row 24
}

TEST(Renderer, TooSmallTerminalShowsTheNotice) {
    // The first two sizes lack a single row or column; the others are so small that the notice may
    // have to break over several rows.
    for (auto [rows, cols] : {std::pair{24, 80}, {25, 79}, {10, 30}, {3, 12}}) {
        Renderer renderer(ColourMode::truecolor);
        VirtualTerminal term(rows, cols);
        term.feed(renderer.render(terminal::compose_text(menu_screen(0), rows, cols)));
        std::string text = term.screen_text();
        std::string flat;  // the rows as one line, runs of blanks as one
        // A blank is kept only after a non-blank, so "80 x", padding, a line break and "25" come
        // out as "80 x 25" wherever the notice was broken.
        for (char c : text) {
            if (c == '\n') c = ' ';
            if (c != ' ' || (!flat.empty() && flat.back() != ' ')) flat += c;
        }
        EXPECT_NE(flat.find("80 x 25"), std::string::npos) << rows << "x" << cols << "\n" << text;
        EXPECT_FALSE(term.contains("LOOK UP"));
    }
}

/// Capabilities of an ANSI terminal with the given erase abilities.
terminal::TerminalCapabilities erasing(ColourMode mode, bool bce, bool ech) {
    terminal::TerminalCapabilities caps;
    caps.colour_mode = mode;
    caps.back_colour_erase = bce;
    caps.erase_characters = ech;
    return caps;
}

TEST(Renderer, BlanksAreErasedOnlyWhereErasingGivesTheirColours) {
    // A terminal without back-colour erase fills erased cells with its own
    // background: blanks in colour are written then. Without colours the
    // terminal's own background is the black one, so erasing stays right.
    for (ColourMode mode : all_modes) {
        for (bool bce : {false, true}) {
            for (bool ech : {false, true}) {
                SCOPED_TRACE(std::string(mode_name(mode)) + (bce ? " bce" : "") + (ech ? " ech" : ""));
                Renderer renderer(erasing(mode, bce, ech));
                VirtualTerminal term(25, 80);
                console::Screen screen = menu_screen(1);
                // Thirty blanks on blue between two words, at columns 7 to 36. Erasing to the end
                // of the row would not do for them, as text follows: they need the
                // erase-characters sequence or must be written.
                screen.set_colour(14, 1);
                screen.locate(22, 3);
                screen.print("left" + std::string(30, ' ') + "right");  // blanks amid the row
                std::string bytes = present(renderer, term, screen);
                expect_matches(term, screen, mode, "first frame");
                // Without colours the erased cells have the right background whatever the terminal
                // can do.
                bool may_erase = bce || mode == ColourMode::monochrome;
                if (!may_erase) {
                    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
                    // X is the final byte of the erase-characters sequence. Searching for the bare
                    // letter works because no text on this screen contains a capital X; an item
                    // that did would break the check.
                    EXPECT_EQ(bytes.find("X"), std::string::npos);
                } else {
                    EXPECT_NE(bytes.find("\x1b[K"), std::string::npos);
                    // Well below one byte for each of the 2000 cells, which is out of reach if the
                    // blanks are written out.
                    EXPECT_LT(bytes.size(), 1200u);
                }
                // The blue text of row 22 is gone from this menu, so the second frame must also
                // turn coloured cells back into plain blanks.
                screen = menu_screen(3);
                present(renderer, term, screen);
                expect_matches(term, screen, mode, "after an edit");
            }
        }
    }
}

TEST(Renderer, WithoutUtf8OnlyAsciiAndTheLineDrawingSetGoOut) {
    // The line-drawing set as xterm's terminfo gives it.
    terminal::TerminalCapabilities line_drawing = erasing(ColourMode::ansi16, true, true);
    line_drawing.charset = terminal::CharacterSet::line_drawing;
    line_drawing.line_drawing.enter = "\x1b(0";
    line_drawing.line_drawing.exit = "\x1b(B";
    // Each character of the set maps to itself, as on a terminal that uses the VT100 assignments,
    // where q is the horizontal line and x the vertical one.
    for (char c : std::string_view("`afgjklmnopqrstuvwxyz{|}~")) line_drawing.line_drawing.map[c] = c;
    terminal::TerminalCapabilities ascii = erasing(ColourMode::ansi16, true, true);
    ascii.charset = terminal::CharacterSet::ascii;

    struct Shown {
        std::uint8_t code;
        char32_t with_line_drawing;
        char32_t with_ascii;
    };
    // The set has single lines only, so the double ones (205, 186, 201, 206) fall back to them.
    // The full block has no counterpart and becomes # in both columns. The letters q and x must
    // remain letters although the set gives them another meaning.
    const Shown cases[] = {
        {196, U'\u2500', U'-'}, {179, U'\u2502', U'|'}, {218, U'\u250C', U'+'}, {217, U'\u2518', U'+'},
        {205, U'\u2500', U'='}, {186, U'\u2502', U'|'}, {201, U'\u250C', U'+'}, {206, U'\u253C', U'+'},
        {219, U'#', U'#'},      {176, U'\u2592', U'#'}, {248, U'\u00B0', U'o'}, {241, U'\u00B1', U'+'},
        {230, U'u', U'u'},      {130, U'e', U'e'},      {'q', U'q', U'q'},      {'x', U'x', U'x'},
    };
    for (bool with_set : {true, false}) {
        SCOPED_TRACE(with_set ? "line drawing" : "ascii");
        Renderer renderer(with_set ? line_drawing : ascii);
        VirtualTerminal term(25, 80);
        // The background of all 256 codes lets the check for 7-bit bytes cover each of them, not
        // just the listed cases.
        console::Screen screen = every_code_and_colour();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // Each character between letters that the line-drawing set would change.
            screen.set_cell(24, static_cast<int>(3 * i + 1), console::Cell{'q', 7, 0, false});
            screen.set_cell(24, static_cast<int>(3 * i + 2), console::Cell{cases[i].code, 7, 0, false});
        }
        std::string bytes = present(renderer, term, screen);
        // Where char is signed, a byte above 0x7F would be negative and pass the comparison
        // without the cast.
        for (char c : bytes) ASSERT_LE(static_cast<unsigned char>(c), 0x7Fu);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(term.cell(24, static_cast<int>(3 * i + 1)).ch, U'q');
            EXPECT_EQ(term.cell(24, static_cast<int>(3 * i + 2)).ch,
                      with_set ? cases[i].with_line_drawing : cases[i].with_ascii)
                << "code " << int{cases[i].code};
        }
        // The frame ends in the ordinary set.
        term.feed("\x1b[25;1Hq");
        // A plain q is fed past the renderer: had the frame left the line-drawing set on, it would
        // show as a horizontal line.
        EXPECT_EQ(term.cell(25, 1).ch, U'q');
    }
}

TEST(Renderer, RunsOfAsciiAreRepeatedUpToEveryColumnAndOthersWrittenOut) {
    // Lines of one character ending at each of the last columns: a repeat
    // must leave the cursor where writing them would. Only ASCII is
    // repeated: multiplexers (tmux with TERM=xterm-256color among them)
    // repeat nothing else, so a box line is written out whole.
    struct Case {
        std::uint8_t code;
        bool terminal_repeats;
        bool repeated;
    };
    const Case cases[] = {{'-', true, true}, {'-', false, false}, {205, true, false}, {205, false, false}};
    // Frame sizes by character code and by whether the terminal repeats, compared after the loop.
    std::map<std::pair<std::uint8_t, bool>, std::size_t> sizes;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int{c.code} << (c.terminal_repeats ? ", rep" : ", no rep"));
        terminal::TerminalCapabilities caps = erasing(ColourMode::truecolor, true, true);
        caps.repeat_character = c.terminal_repeats;
        Renderer renderer(caps);
        VirtualTerminal term(25, 80);
        console::Screen screen = menu_screen(0);
        screen.set_colour(14, 1);
        for (int row = 1; row <= 8; ++row) {
            int last = 72 + row;  // 73 to 80
            // Row 1 runs from column 2 to 73, 72 characters, and row 8 from column 16 to 80, 65
            // characters.
            for (int col = 2 * row; col <= last; ++col) {
                screen.set_cell(row, col, console::Cell{c.code, 14, 1, false});
            }
            // A differently coloured # right behind the line exposes a repeat that is one too long
            // or too short. Row 8 fills the last column and has no room for it.
            if (last < 80) screen.set_cell(row, last + 1, console::Cell{'#', 12, 2, false});
        }
        std::string bytes = present(renderer, term, screen);
        expect_matches(term, screen, ColourMode::truecolor, c.repeated ? "repeated" : "written");
        // The line's character followed by a repeat of it.
        std::string written;
        console::append_utf8(written, console::cp437_to_unicode(c.code));
        // The repeat sequence, ESC [ n b, acts on the character just before it, so the pattern
        // wants the two side by side.
        EXPECT_EQ(std::regex_search(bytes, std::regex(std::regex_replace(written, std::regex("[-]"), "\\-") +
                                                      "\x1b\\[[0-9]+b")),
                  c.repeated);
        sizes[{c.code, c.terminal_repeats}] = bytes.size();
    }
    // Each line of some 70 characters costs a few bytes instead.
    const auto size = [&](std::uint8_t code, bool rep) { return sizes[std::make_pair(code, rep)]; };
    // The eight lines hold 548 characters. As hyphens they take a byte each when written out, so
    // repeating must save over 400 bytes in all; the box character takes three bytes in UTF-8,
    // hence the wider margin below.
    EXPECT_LT(size('-', true) + 8 * 50, size('-', false));
    EXPECT_GT(size(205, true), size('-', true) + 8 * 100);
}

TEST(Renderer, ALatin1TerminalGetsItsOwnBytesForItsCharacters) {
    terminal::TerminalCapabilities caps = erasing(ColourMode::ansi16, true, true);
    caps.charset = terminal::CharacterSet::ascii;
    caps.latin1 = true;
    Renderer renderer(caps);
    console::Screen screen = menu_screen(0);
    const std::uint8_t codes[] = {230, 130, 248, 241, 156, 205, 227};  // µ é ° ± £ ═ π
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        // Using every other column leaves a menu cell in other colours after each character, so a
        // colour change follows each one; the search for = and ESC at the end depends on it.
        screen.set_cell(20, static_cast<int>(2 * i + 1), console::Cell{codes[i], 7, 0, false});
    }
    std::string bytes = renderer.render(terminal::compose_text(screen, 25, 80));
    for (char latin1 : std::string_view("\xB5\xE9\xB0\xB1\xA3")) {
        EXPECT_NE(bytes.find(latin1), std::string::npos) << int{static_cast<unsigned char>(latin1)};
    }
    // Nothing else beyond ASCII: the double line and pi as ASCII.
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b < 0x80 || b == 0xB5 || b == 0xE9 || b == 0xB0 || b == 0xB1 || b == 0xA3) << int{b};
    }
    EXPECT_NE(bytes.find("=\x1b"), std::string::npos);
}

}  // namespace

namespace {

TEST(Renderer, CursorShapeGoesOutOnlyWhereTheTerminalHasShapes) {
    terminal::TerminalCapabilities caps;
    caps.colour_mode = ColourMode::truecolor;
    caps.back_colour_erase = true;
    // The first sequence is the one expected for the line shape, the second for the block.
    caps.cursor_shapes = {"\x1b[3 q", "\x1b[1 q", "\x1b[0 q"};
    const auto count = [](const std::string& bytes, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++n;
        return n;
    };
    const auto render = [](Renderer& renderer, const console::Screen& screen) {
        return renderer.render(terminal::compose_text(screen, 25, 80));
    };

    Renderer renderer(caps);
    console::Screen screen = menu_screen(0);
    // The first frame sets the ordinary cursor, the PC's underline, once.
    const std::string first = render(renderer, screen);
    EXPECT_EQ(count(first, "\x1b[3 q"), 1U);
    EXPECT_EQ(count(first, "\x1b[1 q"), 0U);
    // A change of shape alone costs its one sequence, and then nothing.
    screen.set_cursor_shape(console::CursorShape::block);
    // The menu hides its cursor, so this also shows that a new shape is sent while the cursor is
    // hidden.
    EXPECT_EQ(render(renderer, screen), "\x1b[1 q");
    EXPECT_EQ(render(renderer, screen), "");
    screen.set_cursor_shape(console::CursorShape::line);
    EXPECT_EQ(render(renderer, screen), "\x1b[3 q");
    // Hidden or shown, the cursor keeps its shape.
    screen.show_cursor(!screen.cursor_visible());
    screen.set_cursor_shape(console::CursorShape::block);
    const std::string both = render(renderer, screen);
    EXPECT_EQ(count(both, "\x1b[1 q"), 1U);
    // The prefix is common to showing and hiding, so the count covers either and proves that one
    // sequence was enough.
    EXPECT_EQ(count(both, "\x1b[?25"), 1U);
    // After an invalidation the shape is sent again.
    renderer.invalidate();
    EXPECT_EQ(count(render(renderer, screen), "\x1b[1 q"), 1U);

    // A terminal without shapes never gets a cursor style.
    Renderer plain(ColourMode::truecolor);
    screen = menu_screen(0);
    std::string bytes = render(plain, screen);
    screen.set_cursor_shape(console::CursorShape::block);
    EXPECT_EQ(render(plain, screen), "");
    screen.set_cursor_shape(console::CursorShape::line);
    bytes += render(plain, screen);
    // Cursor styles end in a blank and q. The menu's text is all capitals, so the pair cannot come
    // from the text.
    EXPECT_EQ(bytes.find(" q"), std::string::npos);
}

TEST(Renderer, TheCursorIsHiddenAndShownWithTheTerminalsOwnSequences) {
    const auto render = [](Renderer& renderer, const console::Screen& screen) {
        return renderer.render(terminal::compose_text(screen, 25, 80));
    };
    struct Case {
        const char* what;
        std::string hide, show;
    };
    const Case cases[] = {
        {"xterm's civis and cnorm", "\x1b[?25l", "\x1b[?12l\x1b[?25h"},
        {"the Linux console's", "\x1b[?25l\x1b[?1c", "\x1b[?25h\x1b[?0c"},
        {"none: the cursor is never hidden", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        terminal::TerminalCapabilities caps = erasing(ColourMode::ansi8, true, true);
        caps.cursor_hide = c.hide;
        caps.cursor_show = c.show;
        Renderer renderer(caps);
        console::Screen screen = menu_screen(0);
        screen.show_cursor(true);
        std::string frames = render(renderer, screen);  // drawn with the cursor hidden, then shown
        if (!c.hide.empty()) {
            // Hiding must come first and showing last, or the cursor would be seen jumping about
            // while the frame is drawn.
            EXPECT_TRUE(frames.starts_with(c.hide));
            EXPECT_TRUE(frames.ends_with(c.show));
        }
        screen.show_cursor(false);
        const std::string hidden = render(renderer, screen);
        // With no hide sequence this expects an empty frame: the change of visibility alone sends
        // nothing.
        EXPECT_EQ(hidden, c.hide);
        frames += hidden;
        screen = menu_screen(1);
        frames += render(renderer, screen);
        if (c.hide.empty()) {
            // No standard sequence may be put in place of the ones the terminal lacks, in any of
            // the three frames.
            EXPECT_EQ(frames.find("\x1b[?25"), std::string::npos);
        }
    }
}

}  // namespace
