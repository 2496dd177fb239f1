// What the terminal can show, from the environment and its terminfo entry:
// the installed entries, and small ones compiled here with tic.
#include "terminal/terminal_caps.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "command_output.hpp"
#include "temp_dir.hpp"

namespace {

using terminal::ColourMode;

// Each test hands the terminal library an environment and, where one is wanted, a terminfo entry,
// then compares the capabilities that come back with expected values. Variables such as TERM and
// COLORTERM reach the library through the lookup made here, while ScopedVariable changes the real
// process environment for the terminfo search and puts it back afterwards. The tests go from the
// colour count alone, through installed entries and no entry at all, to entries compiled by the
// CompiledEntries fixture, which must compile before it reads. The last test decides how pictures
// are shown, with no entry given.
terminal::EnvLookup env_of(const std::map<std::string, std::string>& vars) {
    // The map is copied into the lookup, which so does not depend on how long the caller's map
    // lives. The pointers it returns point into that copy. A variable set to "" gives an empty
    // string, an unset one gives null.
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

/// Sets (or, with nullopt, unsets) an environment variable for a scope: the
/// terminfo library reads where to look from the process's environment.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied at once, because setenv or unsetenv may invalidate the pointer
        // from getenv. If there was none, before_ stays empty and the destructor unsets the
        // variable.
        if (const char* before = std::getenv(name)) before_ = before;
        // An empty string is a value like any other and leaves the variable set but empty; nullopt
        // alone removes it. The 1 lets setenv overwrite a value already there.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // Also runs when a failed ASSERT leaves the test early, so a changed HOME or TERMINFO does
        // not leak into later tests.
        if (before_) {
            ::setenv(name_, before_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly undoing a change made in between.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied, so the name must outlive the object; the callers here pass string literals.
    const char* name_;
    std::optional<std::string> before_;
};

TEST(TerminalCaps, ColoursAndAdapterFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        // -1 when the entry gives no colour count.
        int colours;
        bool direct;
        ColourMode mode;
        // In these rows 0x20 goes with every colour mode and 0x30 with monochrome.
        std::uint8_t equipment;
    };
    // The rows fix the order of precedence. A non-empty NO_COLOR beats 256 colours, COLORTERM
    // lifts even 8 colours to truecolor but cannot give colour to an entry without any, and a
    // COLORTERM of another value changes nothing. Counts between two modes fall to the lower one:
    // 88 becomes ansi16 and 2 becomes monochrome.
    const Case cases[] = {
        {{}, 256, false, ColourMode::palette256, 0x20},
        {{{"COLORTERM", "truecolor"}}, 256, false, ColourMode::truecolor, 0x20},
        {{{"COLORTERM", "24bit"}}, 8, false, ColourMode::truecolor, 0x20},
        {{}, 0x1000000, true, ColourMode::truecolor, 0x20},  // the entry says 24 bits (RGB)
        {{}, 8, false, ColourMode::ansi8, 0x20},             // bright as bold, no SGR 90-97
        {{}, 16, false, ColourMode::ansi16, 0x20},
        {{}, 88, false, ColourMode::ansi16, 0x20},
        {{{"COLORTERM", "yes"}}, 256, false, ColourMode::palette256, 0x20},
        {{{"NO_COLOR", "1"}}, 256, false, ColourMode::monochrome, 0x30},
        {{{"NO_COLOR", ""}}, 256, false, ColourMode::palette256, 0x20},
        {{}, -1, false, ColourMode::monochrome, 0x30},  // no colours in the entry
        {{}, 2, false, ColourMode::monochrome, 0x30},
        {{{"COLORTERM", "truecolor"}}, -1, false, ColourMode::monochrome, 0x30},
    };
    for (const Case& c : cases) {
        terminal::TerminalCapabilities caps = terminal::colours_from(env_of(c.env), c.colours, c.direct);
        // Identifies the row in a failure, for example "256 colours NO_COLOR=1 ".
        std::string shown = std::to_string(c.colours) + " colours ";
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(caps.colour_mode, c.mode) << shown;
        EXPECT_EQ(caps.equipment_byte, c.equipment) << shown;
    }
}

TEST(TerminalCaps, AbilitiesOfTheInstalledTerminalDescriptions) {
    using terminal::CharacterSet;
    struct Case {
        std::map<std::string, std::string> env;
        // The character set's name as the locale reports it. "UTF-8" and "utf8" must count as the
        // same, and ANSI_X3.4-1968 is plain ASCII.
        std::string codeset;
        ColourMode mode;
        bool bce;
        CharacterSet charset;
        std::string alternate_on;  ///< smcup
        std::string cursor_hide;   ///< civis
        // For paste and mouse the rows say only whether there is a sequence, not which one.
        bool paste;
        bool mouse;
    };
    // xterm's smcup switches to the alternate screen and then saves the window title; both parts
    // must come through unchanged.
    const std::string xterm_screen = "\x1b[?1049h\x1b[22;0;0t";
    // The pairs of rows with the same TERM separate what comes from the entry from what does not:
    // vt100 turns from utf8 to line_drawing with the codeset alone, and xterm-256color from
    // palette256 to truecolor with COLORTERM.
    const Case cases[] = {
        {{{"TERM", "vt100"}},
         "UTF-8",
         ColourMode::monochrome,
         false,
         CharacterSet::utf8,
         "",
         "",
         false,
         false},
        {{{"TERM", "vt100"}},
         "ANSI_X3.4-1968",
         ColourMode::monochrome,
         false,
         CharacterSet::line_drawing,
         "",
         "",
         false,
         false},
        {{{"TERM", "linux"}},
         "utf8",
         ColourMode::ansi8,
         true,
         CharacterSet::utf8,
         "",
         "\x1b[?25l\x1b[?1c",
         false,
         false},
        {{{"TERM", "xterm"}},
         "UTF-8",
         ColourMode::ansi8,
         true,
         CharacterSet::utf8,
         xterm_screen,
         "\x1b[?25l",
         true,
         true},
        {{{"TERM", "xterm-256color"}},
         "ISO-8859-1",
         ColourMode::palette256,
         true,
         CharacterSet::line_drawing,
         xterm_screen,
         "\x1b[?25l",
         true,
         true},
        {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}},
         "UTF-8",
         ColourMode::truecolor,
         true,
         CharacterSet::utf8,
         xterm_screen,
         "\x1b[?25l",
         true,
         true},
        {{{"TERM", "screen"}},
         "UTF-8",
         ColourMode::ansi8,
         false,
         CharacterSet::utf8,
         "\x1b[?1049h",
         "\x1b[?25l",
         false,
         false},
        {{{"TERM", "tmux-256color"}},
         "UTF-8",
         ColourMode::palette256,
         false,
         CharacterSet::utf8,
         "\x1b[?1049h",
         "\x1b[?25l",
         true,
         true},
    };
    for (const Case& c : cases) {
        // TERM is used twice, to choose the entry and as part of the environment. A row without it
        // would make at() throw.
        const std::string& term = c.env.at("TERM");
        SCOPED_TRACE(term + " " + c.codeset);
        std::optional<terminal::TerminalDescription> entry = terminal::read_terminfo(term);
        // A missing entry is a failure, not a skip, and ends the test before the remaining rows.
        ASSERT_TRUE(entry.has_value()) << term << " is not installed";
        terminal::TerminalCapabilities caps = terminal::capabilities_from(env_of(c.env), entry, c.codeset);
        EXPECT_TRUE(caps.refusal.empty());
        EXPECT_TRUE(caps.warning.empty());
        EXPECT_EQ(caps.colour_mode, c.mode);
        EXPECT_EQ(caps.back_colour_erase, c.bce);
        EXPECT_EQ(caps.repeat_character, term.starts_with("xterm"));  // only xterm's have rep
        // latin1 follows the codeset and not the way lines are drawn: the ISO-8859-1 row expects
        // latin1 together with line_drawing.
        EXPECT_EQ(caps.latin1, c.codeset == "ISO-8859-1");
        EXPECT_EQ(caps.charset, c.charset);
        EXPECT_EQ(caps.modes.alternate_on, c.alternate_on);
        EXPECT_EQ(caps.cursor_hide, c.cursor_hide);
        // Hiding and showing come as a pair, so that a hidden cursor can be brought back.
        EXPECT_EQ(caps.cursor_show.empty(), c.cursor_hide.empty());
        EXPECT_EQ(caps.modes.paste_on.empty(), !c.paste);
        EXPECT_EQ(caps.modes.mouse_on.empty(), !c.mouse);
        // Without an alternate screen the cursor goes to the bottom line at the end.
        if (c.alternate_on.empty()) {
            // Row 999 lies beyond the screen and the terminal stops at its last line, so the
            // height need not be known. The line end then scrolls up a fresh line.
            EXPECT_EQ(caps.modes.alternate_off, "\x1b[999;1H\r\n");
        }
        // xterm's and tmux's describe the cursor styles (Ss, Se).
        if (term.starts_with("xterm") || term.starts_with("tmux")) {
            // Ss takes the style as its parameter: 3 for the line shape and 1 for the block. The
            // reset is Se, which in these entries is style 2.
            EXPECT_EQ(caps.cursor_shapes.line, "\x1b[3 q");
            EXPECT_EQ(caps.cursor_shapes.block, "\x1b[1 q");
            EXPECT_EQ(caps.cursor_shapes.reset, "\x1b[2 q");
        } else {
            EXPECT_FALSE(caps.cursor_shapes.available());
        }
        if (caps.charset == CharacterSet::line_drawing) {
            // The map is indexed by the VT100 names of the line characters, q for a horizontal
            // line and l for the upper left corner. In these entries each name stands for itself.
            EXPECT_EQ(caps.line_drawing.map['q'], 'q');
            EXPECT_EQ(caps.line_drawing.map['l'], 'l');
            EXPECT_FALSE(caps.line_drawing.enter.empty());
            // Terminfo writes padding as $<2>, which would appear as text if it were sent as it
            // is.
            EXPECT_EQ(caps.line_drawing.enter.find('$'), std::string::npos);  // padding taken off
        }
    }
}

TEST(TerminalCaps, WithoutAnEntryThePlainAnsiTerminalWithAWarning) {
    terminal::TerminalCapabilities caps =
        terminal::capabilities_from(env_of({{"TERM", "no-such-terminal"}}), std::nullopt, "ANSI_X3.4-1968");
    EXPECT_TRUE(caps.refusal.empty());
    EXPECT_NE(caps.warning.find("TERM=no-such-terminal has no terminfo entry here"), std::string::npos)
        << caps.warning;
    // The warning must also tell the user what is assumed instead, not only what is missing.
    EXPECT_NE(caps.warning.find("8 colours, no alternate screen"), std::string::npos) << caps.warning;
    EXPECT_EQ(caps.colour_mode, ColourMode::ansi8);
    EXPECT_TRUE(caps.modes.alternate_on.empty());
    EXPECT_TRUE(caps.modes.paste_on.empty());
    EXPECT_TRUE(caps.modes.mouse_on.empty());
    EXPECT_TRUE(caps.cursor_hide.empty());
    EXPECT_FALSE(caps.repeat_character);
    // Erasing with the background colour is assumed here, while the other optional abilities
    // checked are left off.
    EXPECT_TRUE(caps.back_colour_erase);
    // Without an entry there are no sequences for switching to line drawing, so the codeset that
    // gave vt100 line_drawing gives plain ascii here.
    EXPECT_EQ(caps.charset, terminal::CharacterSet::ascii);
    EXPECT_EQ(caps.picture, terminal::PictureMode::shades);
    EXPECT_FALSE(caps.cursor_shapes.available());  // the cursor is left as it is

    // COLORTERM counts even without an entry, and the warning has to name the colours really used:
    // 24-bit, no longer 8.
    terminal::TerminalCapabilities told = terminal::capabilities_from(
        env_of({{"TERM", "no-such-terminal"}, {"COLORTERM", "truecolor"}}), std::nullopt, "UTF-8");
    EXPECT_EQ(told.colour_mode, ColourMode::truecolor);
    EXPECT_NE(told.warning.find("24-bit colour"), std::string::npos) << told.warning;

    // No TERM, or a terminal that cannot place the cursor: refused, whether
    // its entry is there or not.
    EXPECT_FALSE(terminal::capabilities_from(env_of({}), std::nullopt, "UTF-8").refusal.empty());
    // Here the name "dumb" is enough for a refusal; an unknown name without an entry only gets a
    // warning.
    EXPECT_FALSE(
        terminal::capabilities_from(env_of({{"TERM", "dumb"}}), std::nullopt, "UTF-8").refusal.empty());
    std::optional<terminal::TerminalDescription> dumb = terminal::read_terminfo("dumb");
    ASSERT_TRUE(dumb.has_value());
    terminal::TerminalCapabilities refused =
        terminal::capabilities_from(env_of({{"TERM", "dumb"}}), dumb, "UTF-8");
    EXPECT_NE(refused.refusal.find("cannot place the cursor"), std::string::npos);
    // A refused terminal gets the reason alone, with no warning about a fallback beside it.
    EXPECT_TRUE(refused.warning.empty());
}

/// Entries compiled here from their source (tic -x -o DIR), read through
/// TERMINFO as any curses program would.
class CompiledEntries : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can take tic for granted.
        if (!test_support::command_exists("tic")) GTEST_SKIP() << "tic is not installed";
    }

    /// Compiles `source` (one entry, without its trailing newline) into `dir`.
    void compile(const std::filesystem::path& dir, const std::string& source) const {
        // The directory may not exist yet, as with .terminfo in a new home directory.
        std::filesystem::create_directories(dir);
        sources_.write("entry.src", source + "\n");
        // With -x tic keeps names outside the standard set, such as BE, XM, Ss and RGB, which many
        // rows rely on. With -o the result goes to `dir` instead of the user's or the system's
        // entries.
        test_support::CommandOutput tic = test_support::run_command(
            {"tic", "-x", "-o", dir.string(), (sources_.path() / "entry.src").string()});
        // This leaves only compile(); the caller goes on, and the read that follows reports the
        // missing entry as well.
        ASSERT_EQ(tic.status, 0) << source;
    }

    /// The capabilities of one entry compiled from `source` under TERM=`name`.
    terminal::TerminalCapabilities capabilities(const std::string& name, const std::string& source) {
        compile(entries_.path(), source);
        // Set for the reading alone; the old value returns when this function ends.
        ScopedVariable terminfo("TERMINFO", entries_.path().string());
        std::optional<terminal::TerminalDescription> entry = terminal::read_terminfo(name);
        // An ASSERT cannot be used in a function that returns a value. If the entry is missing,
        // the failure is recorded and the result describes the fallback terminal.
        EXPECT_TRUE(entry.has_value()) << source;
        return terminal::capabilities_from(env_of({{"TERM", name}}), entry, "UTF-8");
    }

    test_support::TempDir sources_;
    // Entries of all the rows in one test gather here, so each source needs a name of its own.
    test_support::TempDir entries_;
};

TEST_F(CompiledEntries, EverySequenceComesFromTheEntry) {
    struct Case {
        const char* what;
        std::string source;
        // Without an alternate screen, alternate_off is still not empty: it holds the move to the
        // bottom line.
        std::string alternate_on, alternate_off;
        std::string autowrap_off;
        std::string cursor_hide, cursor_show;
        std::string paste_on;
        bool mouse;
        std::string cursor_line;  ///< empty: no cursor shapes
        ColourMode mode;
    };
    // %i makes the zero-based row and column one-based, so row 4, column 9 is sent as ESC [5;10H.
    // Every row includes this, since a terminal without it is refused.
    const std::string cup = "cup=\\E[%i%p1%d;%p2%dH, ";
    // Apart from the first, each row leaves out or alters something and expects that ability to be
    // dropped whole while the rest stays usable. A source without colors# must come out
    // monochrome.
    const Case cases[] = {
        {"a full entry, with padding taken off",
         "full-test|a full entry, colors#16, " + cup +
             "smcup=\\E[?47h$<5>, rmcup=\\E[?47l, civis=\\E[?25l, cnorm=\\E[?25h\\E[?12h, rmam=\\E[?7l, "
             "smam=\\E[?7h, "
             "BE=\\E[?2004h, BD=\\E[?2004l, PS=\\E[200~, PE=\\E[201~, XM=\\E[?1006;1000%?%p1%{1}%=%th%el%;, "
             "Ss=\\E[%p1%d q, Se=\\E[0 q,",
         "\x1b[?47h", "\x1b[?47l", "\x1b[?7l", "\x1b[?25l", "\x1b[?25h\x1b[?12h", "\x1b[?2004h", true,
         "\x1b[3 q", ColourMode::ansi16},
        {"cursor addressing alone", "bare-test|nothing else, " + cup, "", "\x1b[999;1H\r\n", "", "", "", "",
         false, "", ColourMode::monochrome},
        {"xterm's SGR mouse key: its bracketed paste too",
         "sgr-test|mouse in SGR form, colors#8, " + cup + "kmous=\\E[<,", "", "\x1b[999;1H\r\n", "", "", "",
         "\x1b[?2004h", true, "", ColourMode::ansi8},
        {"the old mouse reports the keys cannot read: neither",
         "x10-test|mouse in the old form, colors#256, " + cup +
             "kmous=\\E[M, smcup=\\E[?1049h, rmcup=\\E[?1049l,",
         "\x1b[?1049h", "\x1b[?1049l", "", "", "", "", false, "", ColourMode::palette256},
        {"paste markers of another kind: no bracketed paste",
         "marks-test|other markers, " + cup + "BE=\\E[?2004h, BD=\\E[?2004l, PS=\\E[300~,", "",
         "\x1b[999;1H\r\n", "", "", "", "", false, "", ColourMode::monochrome},
        {"civis without cnorm: the cursor is left alone",
         "civis-test|half of the cursor, " + cup + "civis=\\E[?25l,", "", "\x1b[999;1H\r\n", "", "", "", "",
         false, "", ColourMode::monochrome},
        {"Ss without Se, and 24-bit colour from the RGB flag",
         "shape-test|no way back, colors#0x1000000, RGB, " + cup + "Ss=\\E[%p1%d q,", "", "\x1b[999;1H\r\n",
         "", "", "", "", false, "", ColourMode::truecolor},
        {"Ss that ignores its parameter: no shapes",
         "same-test|one shape, " + cup + "Ss=\\E[2 q, Se=\\E[0 q,", "", "\x1b[999;1H\r\n", "", "", "", "",
         false, "", ColourMode::monochrome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name to look up is the part before the first bar: "full-test|a full entry, ..."
        // gives "full-test".
        const std::string name = c.source.substr(0, c.source.find('|'));
        terminal::TerminalCapabilities caps = capabilities(name, c.source);
        EXPECT_TRUE(caps.refusal.empty()) << caps.refusal;
        EXPECT_EQ(caps.modes.alternate_on, c.alternate_on);
        EXPECT_EQ(caps.modes.alternate_off, c.alternate_off);
        EXPECT_EQ(caps.modes.autowrap_off, c.autowrap_off);
        // Only the presence of the opposite sequence is checked: whatever is switched off must
        // have a way back on.
        EXPECT_EQ(caps.modes.autowrap_on.empty(), c.autowrap_off.empty());
        EXPECT_EQ(caps.cursor_hide, c.cursor_hide);
        EXPECT_EQ(caps.cursor_show, c.cursor_show);
        EXPECT_EQ(caps.modes.cursor_show, c.cursor_show.empty() ? "" : c.cursor_show);
        EXPECT_EQ(caps.modes.paste_on, c.paste_on);
        EXPECT_EQ(caps.modes.paste_off.empty(), c.paste_on.empty());
        EXPECT_EQ(caps.modes.mouse_on.empty(), !c.mouse);
        EXPECT_EQ(caps.cursor_shapes.line, c.cursor_line);
        if (!c.cursor_line.empty()) {
            // Ss=\E[%p1%d q with 1 filled in, while the reset is this entry's own Se, here style 0
            // and not the 2 of the installed entries.
            EXPECT_EQ(caps.cursor_shapes.block, "\x1b[1 q");
            EXPECT_EQ(caps.cursor_shapes.reset, "\x1b[0 q");
        }
        EXPECT_EQ(caps.colour_mode, c.mode);
        EXPECT_FALSE(caps.repeat_character);
    }
}

TEST_F(CompiledEntries, TerminalsTheRendererCannotAddressAreRefused) {
    // A cursor address of its own (ADM-3A's row and column as characters).
    terminal::TerminalCapabilities own =
        capabilities("own-test", "own-test|own addressing, cup=\\E=%p1%' '%+%c%p2%' '%+%c,");
    // This entry does have a cup, so the message must differ from that for a missing one. It sends
    // row 4 as the single character 4 + 32, a dollar sign, instead of decimal digits.
    EXPECT_NE(own.refusal.find("ANSI"), std::string::npos) << own.refusal;
    terminal::TerminalCapabilities none = capabilities("none-test", "none-test|no addressing, am, cols#80,");
    EXPECT_NE(none.refusal.find("cannot place the cursor"), std::string::npos) << none.refusal;
}

TEST_F(CompiledEntries, FoundWhereverCursesProgramsLook) {
    test_support::TempDir home;
    test_support::TempDir listed;
    compile(home.path() / ".terminfo", "home-test|in the home directory, colors#16, cup=\\E[%i%p1%d;%p2%dH,");
    compile(listed.path(), "listed-test|in a listed directory, colors#256, cup=\\E[%i%p1%d;%p2%dH,");
    // TERMINFO is searched before the other places, so a value from the user's environment could
    // hide what is tested here.
    ScopedVariable no_terminfo("TERMINFO", std::nullopt);
    ScopedVariable at_home("HOME", home.path().string());
    // The directory that does not exist comes first, to show that the search goes on past it.
    ScopedVariable dirs("TERMINFO_DIRS", "/nonexistent:" + listed.path().string());
    std::optional<terminal::TerminalDescription> in_home = terminal::read_terminfo("home-test");
    ASSERT_TRUE(in_home.has_value());
    // The two entries have different colour counts, so each check also shows that the right one
    // was read.
    EXPECT_EQ(in_home->colours, 16);
    // names holds the whole first field of the entry, the description after the bar included.
    EXPECT_NE(in_home->names.find("in the home directory"), std::string::npos);
    std::optional<terminal::TerminalDescription> in_list = terminal::read_terminfo("listed-test");
    ASSERT_TRUE(in_list.has_value());
    EXPECT_EQ(in_list->colours, 256);
    // The installed entries stay in reach, an unknown name or a path is none.
    EXPECT_TRUE(terminal::read_terminfo("vt100").has_value());
    EXPECT_FALSE(terminal::read_terminfo("no-such-terminal-here").has_value());
    // Entries are commonly stored as files such as x/xterm, but a name is not to be followed as a
    // path to one.
    EXPECT_FALSE(terminal::read_terminfo("../x/xterm").has_value());
    EXPECT_FALSE(terminal::read_terminfo("").has_value());
}

TEST(TerminalCaps, PictureModeFromTheTerminalAndTheUsersChoice) {
    using terminal::PictureMode;
    struct Case {
        std::map<std::string, std::string> env;
        std::string codeset;
        PictureMode picture;
    };
    // DATALITH_GRAPHICS comes before what the terminal suggests, and an unknown value is ignored.
    // TMUX turns off kitty graphics even under xterm-kitty. Blocks need UTF-8: the same choice of
    // blocks gives shades under ISO-8859-1, and "none" gives shades even with UTF-8.
    const Case cases[] = {
        {{{"TERM", "xterm-256color"}}, "UTF-8", PictureMode::blocks},
        {{{"TERM", "xterm-256color"}}, "ANSI_X3.4-1968", PictureMode::shades},
        {{{"TERM", "xterm-kitty"}}, "UTF-8", PictureMode::kitty},
        {{{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}}, "UTF-8", PictureMode::kitty},
        {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}, "UTF-8", PictureMode::kitty},
        {{{"TERM", "foot"}}, "UTF-8", PictureMode::sixel},
        {{{"TERM", "mlterm"}}, "UTF-8", PictureMode::sixel},
        {{{"TERM", "xterm-kitty"}, {"TMUX", "/tmp/tmux-1/default,1,0"}}, "UTF-8", PictureMode::blocks},
        {{{"TERM", "xterm-256color"}, {"DATALITH_GRAPHICS", "sixel"}}, "UTF-8", PictureMode::sixel},
        {{{"TERM", "xterm-256color"}, {"DATALITH_GRAPHICS", "kitty"}}, "UTF-8", PictureMode::kitty},
        {{{"TERM", "xterm-kitty"}, {"DATALITH_GRAPHICS", "blocks"}}, "UTF-8", PictureMode::blocks},
        {{{"TERM", "xterm-kitty"}, {"DATALITH_GRAPHICS", "blocks"}}, "ISO-8859-1", PictureMode::shades},
        {{{"TERM", "foot"}, {"DATALITH_GRAPHICS", "none"}}, "UTF-8", PictureMode::shades},
        {{{"TERM", "foot"}, {"DATALITH_GRAPHICS", "bogus"}}, "UTF-8", PictureMode::sixel},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        // No entry is passed, so the picture mode rests on the environment and the codeset alone,
        // and the test needs none of these terminals installed.
        terminal::TerminalCapabilities caps =
            terminal::capabilities_from(env_of(c.env), std::nullopt, c.codeset);
        EXPECT_EQ(caps.picture, c.picture) << shown << c.codeset;
    }
}

}  // namespace
