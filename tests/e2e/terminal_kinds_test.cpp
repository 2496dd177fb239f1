// The demo program on the kinds of terminal users have: what each one is
// sent follows its terminfo description and the locale's character set.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_output.hpp"
#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace {

using test_support::program_path;
using test_support::PtyOptions;
using test_support::PtyProgram;

/// Whether the bytes set a colour (SGR 30-49, 90-107, 38;... or 48;...).
bool sets_colour(const std::string& bytes) {
    // The group takes digits and semicolons only, so ESC[m matches with an empty group, while
    // sequences with other characters in between are skipped.
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != std::sregex_iterator();
         ++it) {
        std::string params = (*it)[1];
        std::size_t start = 0;
        // The bound is <= so that an empty list or a trailing semicolon still yields one last
        // empty parameter. Once the last one is read, start becomes size + 1 and the loop ends.
        while (start <= params.size()) {
            std::size_t end = params.find(';', start);
            if (end == std::string::npos) end = params.size();
            // An empty parameter means 0 in SGR, and std::stoi would throw on an empty string.
            int p = end > start ? std::stoi(params.substr(start, end - start)) : 0;
            // 39 and 49, which restore the default colours, count too. In "38;2;0;170;0" the
            // leading 38 already returns true, so the numbers after it are not taken for codes of
            // their own.
            if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) return true;
            start = end + 1;
        }
    }
    return false;
}

bool has_byte_above_ascii(const std::string& bytes) {
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) > 0x7F) return true;
    }
    return false;
}

TEST(TerminalKinds, EachTerminalIsSentWhatItCanShow) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> env;
        bool colour;
        bool exact_colours;   // 24 bits: the PC's own colours
        bool erases;          // blanks in colour cleared by erase sequences
        char32_t box_corner;  // what stands at the double-line box's corner
        char32_t micro;       // what stands for the micro sign
    };
    const Case cases[] = {
        {{{"TERM", "vt100"}}, false, false, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "vt100"}, {"COLORTERM", "truecolor"}}, false, false, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "linux"}}, true, false, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "xterm"}}, true, false, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "xterm-256color"}}, true, false, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}}, true, true, true, U'\u2554', U'\u00B5'},
        {{{"TERM", "screen"}}, true, false, false, U'\u2554', U'\u00B5'},
        {{{"TERM", "tmux-256color"}}, true, false, false, U'\u2554', U'\u00B5'},
        // No entry here: a plain ANSI terminal, which erases in its colours.
        {{{"TERM", "no-such-terminal"}}, true, false, true, U'\u2554', U'\u00B5'},
        // Without UTF-8: the terminal's line-drawing set (single lines), ASCII for the rest.
        {{{"TERM", "xterm-256color"}, {"LANG", "C"}}, true, false, true, U'\u250C', U'u'},
        {{{"TERM", "vt100"}, {"LANG", "C"}}, false, false, true, U'\u250C', U'u'},
        {{{"TERM", "screen"}, {"LANG", "POSIX"}}, true, false, false, U'\u250C', U'u'},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        SCOPED_TRACE(shown);
        PtyOptions options;
        options.env = c.env;
        PtyProgram demo(program_path("platform_demo"), options);
        ASSERT_TRUE(demo.wait_for_text("READY")) << demo.screen_text();
        demo.settle();
        const std::string& out = demo.output();

        EXPECT_EQ(sets_colour(out), c.colour);
        if (c.colour) {
            EXPECT_FALSE(demo.cell(1, 1).bg.is_default);
            // Green as the PC shows it only in 24 bits; else the terminal's own palette.
            EXPECT_EQ(demo.cell(8, 5 + 4).bg.indexed, !c.exact_colours);
            if (c.exact_colours) {
                EXPECT_EQ(demo.cell(8, 5 + 4).bg.rgb(), 0x00AA00u);
            }
        } else {
            EXPECT_TRUE(demo.cell(7, 5 + 4).fg.is_default);
            EXPECT_TRUE(demo.cell(1, 1).reverse);  // black on white
        }
        bool erased = out.find("\x1b[K") != std::string::npos;
        EXPECT_EQ(erased, c.erases);
        EXPECT_EQ(demo.cell(3, 5).ch, c.box_corner);
        EXPECT_EQ(demo.cell(4, 8).ch, U'1');
        EXPECT_EQ(demo.cell(4, 11).ch, c.micro);
        bool utf8 = c.box_corner == U'\u2554';
        EXPECT_EQ(has_byte_above_ascii(out), utf8);
    }
}

/// Whether the bytes set a bright colour with SGR 90-97 or 100-107.
bool sets_bright_colour(const std::string& bytes) {
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != std::sregex_iterator();
         ++it) {
        std::string params = (*it)[1];
        std::size_t start = 0;
        while (start < params.size()) {
            std::size_t end = params.find(';', start);
            if (end == std::string::npos) end = params.size();
            // 38;5;N and 48;5;N name a palette entry, not an SGR of their own.
            std::string p = params.substr(start, end - start);
            if (p == "38" || p == "48") break;
            int n = p.empty() ? 0 : std::stoi(p);
            if ((n >= 90 && n <= 97) || (n >= 100 && n <= 107)) return true;
            start = end + 1;
        }
    }
    return false;
}

// Each mode is switched on only where the terminal's entry has it; a
// terminal without an entry is told so and drawn as a plain ANSI one.
TEST(TerminalKinds, EachModeOnlyWhereTheEntryHasIt) {
    struct Case {
        const char* term;
        bool hides_cursor;      // civis
        bool alternate_screen;  // smcup
        bool paste;             // bracketed paste
        bool bright;            // 16 colours: SGR 90-97
        bool warned;
    };
    const Case cases[] = {
        {"vt100", false, false, false, false, false},
        {"linux", true, false, false, false, false},
        {"xterm", true, true, true, false, false},
        {"screen", true, true, false, false, false},
        {"xterm-16test", true, true, true, true, false},
        {"tmux-256color", true, true, true, false, false},
        {"no-such-terminal", false, false, false, false, true},
    };
    // A 16-colour xterm, compiled here: the system has none installed.
    test_support::TempDir entries;
    entries.write("16.src", "xterm-16test|xterm with 16 colours, colors#16, use=xterm,\n");
    ASSERT_EQ(test_support::run_command({"tic", "-x", "-o", entries.path().string(),
                                         (entries.path() / "16.src").string()})
                  .status,
              0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions options;
        options.env = {{"TERM", c.term}, {"TERMINFO", entries.path().string()}};
        PtyProgram demo(program_path("platform_demo"), options);
        ASSERT_TRUE(demo.wait_for_text("READY")) << demo.screen_text();
        demo.settle();
        demo.type("q");
        EXPECT_EQ(demo.wait_exit(), 0);
        const std::string& out = demo.output();
        EXPECT_EQ(out.find("\x1b[?25l") != std::string::npos, c.hides_cursor);
        EXPECT_EQ(out.find("\x1b[?1049h") != std::string::npos, c.alternate_screen);
        EXPECT_EQ(out.find("\x1b[?2004h") != std::string::npos, c.paste);
        EXPECT_EQ(sets_bright_colour(out), c.bright);
        const std::string warning =
            std::string("TERM=") + c.term +
            " has no terminfo entry here; drawing with a plain ANSI terminal's abilities "
            "(8 colours, no alternate screen)";
        const std::size_t warned = out.find(warning);
        EXPECT_EQ(warned != std::string::npos, c.warned) << testing::PrintToString(out.substr(0, 300));
        // Without an alternate screen the picture stays, and the shell's
        // prompt comes on the bottom line below it.
        const std::size_t to_bottom = out.rfind("\x1b[999;1H\r\n");
        EXPECT_EQ(to_bottom != std::string::npos, !c.alternate_screen);
        if (c.warned) {
            // Before anything is drawn, and once more below the last picture.
            EXPECT_LT(warned, out.find('\x1b'));
            const std::size_t again = out.find(warning, warned + warning.size());
            ASSERT_NE(again, std::string::npos);
            EXPECT_GT(again, to_bottom);
        }
        EXPECT_EQ(demo.stty(), demo.stty_at_start());
    }
}

// The programs a session hands over to do not warn again at their start.
TEST(TerminalKinds, TheMissingEntryIsToldOnceASession) {
    PtyOptions options;
    options.env = {{"TERM", "no-such-terminal"}};
    PtyProgram demo(program_path("platform_demo"), options);
    ASSERT_TRUE(demo.wait_for_text("READY")) << demo.screen_text();
    demo.settle();
    const std::size_t mark = demo.output().size();
    demo.type("h");
    ASSERT_TRUE(demo.wait_for_text("READY 2")) << demo.screen_text();
    demo.settle();
    EXPECT_EQ(demo.output().find("has no terminfo entry", mark), std::string::npos);
    demo.type("q");
    EXPECT_EQ(demo.wait_exit(), 0);
    EXPECT_NE(demo.output().find("platform_demo2: TERM=no-such-terminal has no terminfo entry", mark),
              std::string::npos);
}

TEST(TerminalKinds, TerminalsThatCannotPlaceTheCursorAreRefused) {
    for (const char* term : {"dumb", ""}) {
        SCOPED_TRACE(term);
        PtyOptions options;
        options.env = {{"TERM", term}};
        PtyProgram demo(program_path("platform_demo"), options);
        EXPECT_EQ(demo.wait_exit(), 1);
        const std::string& out = demo.output();
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "drawn on: " << testing::PrintToString(out);
        // For the empty name *term is the terminating zero, which selects the message about TERM
        // not being set.
        EXPECT_NE(out.find(*term ? "cannot place the cursor" : "TERM is not set"), std::string::npos) << out;
        EXPECT_EQ(demo.stty(), demo.stty_at_start());
    }
}

TEST(TerminalKinds, ThePictureTakesTheFormTheTerminalCanShow) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> env;
        std::string_view image_start;  // "": drawn in cells
        bool blanks_only;              // one colour a cell, in blanks
    };
    const Case cases[] = {
        {{{"COLORTERM", "truecolor"}}, "", false},
        {{{"COLORTERM", "truecolor"}, {"LANG", "C"}}, "", true},
        {{{"COLORTERM", "truecolor"}, {"DATALITH_GRAPHICS", "none"}}, "", true},
        {{{"COLORTERM", "truecolor"}, {"DATALITH_GRAPHICS", "kitty"}}, "\x1b_Ga=T,", false},
        {{{"COLORTERM", "truecolor"}, {"DATALITH_GRAPHICS", "sixel"}}, "\x1bP0;0;0q", false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        SCOPED_TRACE(shown);
        PtyOptions options;
        options.env = c.env;
        PtyProgram demo(program_path("platform_demo"), options);
        ASSERT_TRUE(demo.wait_for_text("READY")) << demo.screen_text();
        demo.settle();
        // Searches for the picture begin here, so sequences sent while the demo started cannot
        // satisfy them.
        std::size_t mark = demo.output().size();
        demo.type("g");
        if (c.image_start.empty()) {
            // Four bands of black, cyan, magenta and white.
            ASSERT_TRUE(demo.wait_until([&] { return demo.cell(12, 30).bg.rgb() == 0x55FFFFu; }))
                << demo.screen_text();
            demo.settle();
            // Four bands over 80 columns are 20 wide each: column 30 lies in the second (21-40,
            // cyan) and column 50 in the third (41-60, magenta). The wait above saw only one cell,
            // hence the settle before this check.
            EXPECT_EQ(demo.cell(12, 50).bg.rgb(), 0xFF55FFu);
            if (c.blanks_only) {
                // The colours must come from backgrounds alone, so a single character other than a
                // blank fails. ASSERT stops at the first such cell instead of reporting up to
                // 2000.
                for (int row = 1; row <= 25; ++row) {
                    for (int col = 1; col <= 80; ++col)
                        ASSERT_EQ(demo.cell(row, col).ch, U' ') << row << "," << col;
                }
            }
        } else {
            ASSERT_TRUE(demo.wait_until([&] {
                return demo.output().find(c.image_start, mark) != std::string::npos &&
                       demo.output().find("\x1b\\", demo.output().find(c.image_start, mark)) !=
                           std::string::npos;
            }));
        }
        demo.settle();
        // Only the first case, drawn in cells with block characters, sends bytes above ASCII.
        // Blanks are ASCII, and so are the image sequences expected here.
        EXPECT_EQ(has_byte_above_ascii(demo.output().substr(mark)), !c.blanks_only && c.image_start.empty());
        std::size_t picture_end = demo.output().size();
        demo.type("\r");
        ASSERT_TRUE(demo.wait_for_text("PLATFORM DEMO")) << demo.screen_text();
        // Kitty images are kept apart from the text cells, so redrawing the text does not remove
        // them and a delete command must follow. Searching from picture_end accepts only one sent
        // after the picture was complete.
        if (c.image_start == "\x1b_Ga=T,") {
            EXPECT_NE(demo.output().find("\x1b_Ga=d", picture_end), std::string::npos)
                << "the image is taken away";
        }
    }
}

}  // namespace
