// What the terminal can show, from the environment and terminfo.
#include "terminal/terminal_caps.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

using terminal::ColourMode;

terminal::EnvLookup env_of(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(TerminalCaps, ColoursAndAdapterFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<int> colours;
        ColourMode mode;
        std::uint8_t equipment;
    };
    const Case cases[] = {
        {{{"TERM", "xterm-256color"}}, 256, ColourMode::palette256, 0x20},
        {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}}, 256, ColourMode::truecolor, 0x20},
        {{{"TERM", "xterm"}, {"COLORTERM", "24bit"}}, 8, ColourMode::truecolor, 0x20},
        {{{"TERM", "xterm"}}, 8, ColourMode::ansi16, 0x20},
        {{{"TERM", "xterm-16color"}}, 16, ColourMode::ansi16, 0x20},
        {{{"TERM", "xterm-256color"}}, std::nullopt, ColourMode::palette256, 0x20},  // no terminfo: by name
        {{{"TERM", "xterm"}}, std::nullopt, ColourMode::ansi16, 0x20},
        {{{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, 256, ColourMode::monochrome, 0x30},
        {{{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}, 256, ColourMode::palette256, 0x20},
        {{{"TERM", "dumb"}}, std::nullopt, ColourMode::monochrome, 0x30},
        {{}, std::nullopt, ColourMode::monochrome, 0x30},
        {{{"TERM", "vt100"}}, 2, ColourMode::monochrome, 0x30},
        {{{"TERM", "vt100"}, {"COLORTERM", "truecolor"}}, 0, ColourMode::monochrome, 0x30},
    };
    for (const Case& c : cases) {
        terminal::TerminalCapabilities caps = terminal::capabilities_from(env_of(c.env), c.colours);
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(caps.colour_mode, c.mode) << shown;
        EXPECT_EQ(caps.equipment_byte, c.equipment) << shown;
    }
}

/// A compiled terminfo entry with the given colour count (nullopt: absent).
std::vector<std::uint8_t> terminfo(bool extended, std::optional<int> colours, int name_size = 10,
                                   int bools = 2, int numbers = 15) {
    std::vector<std::uint8_t> out;
    auto put16 = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    put16(extended ? 01036 : 0432);
    put16(name_size);
    put16(bools);
    put16(numbers);
    put16(0);
    put16(0);
    for (int i = 0; i < name_size - 1; ++i) out.push_back('n');
    out.push_back(0);
    for (int i = 0; i < bools; ++i) out.push_back(1);
    if (out.size() % 2) out.push_back(0);
    for (int i = 0; i < numbers; ++i) {
        int v = i == 13 ? colours.value_or(-1) : 80;
        put16(v);
        if (extended) put16(v >> 16);
    }
    return out;
}

/// The colour count of a compiled entry, as the capabilities read it.
std::optional<int> colour_count(const std::optional<terminal::Terminfo>& entry) {
    return entry ? entry->number(terminal::terminfo_index::colours) : std::nullopt;
}
std::optional<int> colours_of(std::span<const std::uint8_t> compiled) {
    return colour_count(terminal::parse_terminfo(compiled));
}
std::optional<int> colours_in(std::string_view term, const terminal::EnvLookup& env) {
    return colour_count(terminal::find_terminfo(term, env));
}

TEST(TerminalCaps, ColourCountFromCompiledTerminfo) {
    EXPECT_EQ(colours_of(terminfo(false, 8)), 8);
    EXPECT_EQ(colours_of(terminfo(false, 256, 11, 2)), 256);  // padded to an even offset
    EXPECT_EQ(colours_of(terminfo(true, 256)), 256);
    EXPECT_EQ(colours_of(terminfo(true, 0x1000000, 11, 4)), 0x1000000);
    EXPECT_EQ(colours_of(terminfo(false, std::nullopt)), std::nullopt);
    EXPECT_EQ(colours_of(terminfo(false, 8, 10, 2, 13)), std::nullopt);  // too few numbers

    std::vector<std::uint8_t> bad = terminfo(false, 8);
    bad[0] = 0x99;
    EXPECT_EQ(colours_of(bad), std::nullopt);
    std::vector<std::uint8_t> cut = terminfo(false, 8);
    cut.resize(cut.size() - 4);
    EXPECT_EQ(colours_of(cut), std::nullopt);
    EXPECT_EQ(colours_of({}), std::nullopt);
}

TEST(TerminalCaps, TerminfoEntriesAreFoundInTheirDirectories) {
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "x");
    std::filesystem::create_directories(dir.path() / "76");  // hexadecimal, as some systems name them
    auto write = [&](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        dir.write(path, std::string(bytes.begin(), bytes.end()));
    };
    write("x/xterm-test", terminfo(false, 16));
    write("76/vt-test", terminfo(false, 2));
    auto env = env_of({{"TERMINFO", dir.path().string()}});
    EXPECT_EQ(colours_in("xterm-test", env), 16);
    EXPECT_EQ(colours_in("vt-test", env), 2);
    EXPECT_EQ(colours_in("no-such-terminal-here", env), std::nullopt);
    EXPECT_EQ(colours_in("../x/xterm-test", env), std::nullopt);
    auto dirs = env_of({{"TERMINFO_DIRS", "/nonexistent:" + dir.path().string()}});
    EXPECT_EQ(colours_in("xterm-test", dirs), 16);
}

TEST(TerminalCaps, OnlyARegularFileOfTerminfoSizeIsAnEntry) {
    // A link to /dev/zero would be read for ever, a FIFO would block, an
    // oversized file is no entry: each is passed over, at once.
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "x");
    std::filesystem::create_symlink("/dev/zero", dir.path() / "x" / "xterm-zero");
    ASSERT_EQ(::mkfifo((dir.path() / "x" / "xterm-fifo").c_str(), 0600), 0);
    std::vector<std::uint8_t> large = terminfo(false, 16);
    large.resize(32769);
    dir.write("x/xterm-large", std::string(large.begin(), large.end()));
    std::vector<std::uint8_t> largest = terminfo(false, 16);
    largest.resize(32768);
    dir.write("x/xterm-largest", std::string(largest.begin(), largest.end()));
    auto env = env_of({{"TERMINFO", dir.path().string()}});
    ::alarm(10);  // reading without end ends the test binary
    EXPECT_EQ(colours_in("xterm-zero", env), std::nullopt);
    EXPECT_EQ(colours_in("xterm-fifo", env), std::nullopt);
    EXPECT_EQ(colours_in("xterm-large", env), std::nullopt);
    EXPECT_EQ(colours_in("xterm-largest", env), 16);
    ::alarm(0);
}

TEST(TerminalCaps, AbilitiesOfTheInstalledTerminalDescriptions) {
    using terminal::CharacterSet;
    struct Case {
        std::map<std::string, std::string> env;
        std::string codeset;
        ColourMode mode;
        bool bce;
        CharacterSet charset;
        bool refused;
    };
    const Case cases[] = {
        {{{"TERM", "vt100"}}, "UTF-8", ColourMode::monochrome, false, CharacterSet::utf8, false},
        {{{"TERM", "vt100"}},
         "ANSI_X3.4-1968",
         ColourMode::monochrome,
         false,
         CharacterSet::line_drawing,
         false},
        {{{"TERM", "linux"}}, "utf8", ColourMode::ansi16, true, CharacterSet::utf8, false},
        {{{"TERM", "xterm"}}, "UTF-8", ColourMode::ansi16, true, CharacterSet::utf8, false},
        {{{"TERM", "xterm-256color"}},
         "ISO-8859-1",
         ColourMode::palette256,
         true,
         CharacterSet::line_drawing,
         false},
        {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}},
         "UTF-8",
         ColourMode::truecolor,
         true,
         CharacterSet::utf8,
         false},
        {{{"TERM", "screen"}}, "UTF-8", ColourMode::ansi16, false, CharacterSet::utf8, false},
        {{{"TERM", "dumb"}}, "UTF-8", ColourMode::monochrome, false, CharacterSet::ascii, true},
    };
    for (const Case& c : cases) {
        auto env = env_of(c.env);
        std::optional<terminal::Terminfo> entry = terminal::find_terminfo(c.env.at("TERM"), env);
        ASSERT_TRUE(entry.has_value()) << c.env.at("TERM") << " is not installed";
        terminal::TerminalCapabilities caps = terminal::capabilities_from(env, entry, c.codeset);
        SCOPED_TRACE(c.env.at("TERM") + " " + c.codeset);
        EXPECT_EQ(caps.colour_mode, c.mode);
        EXPECT_EQ(caps.back_colour_erase, c.bce);
        EXPECT_EQ(caps.repeat_character, c.env.at("TERM").starts_with("xterm"));  // only xterm's have rep
        EXPECT_EQ(caps.latin1, c.codeset == "ISO-8859-1");
        if (!c.refused) {
            EXPECT_EQ(caps.charset, c.charset);
        }
        EXPECT_EQ(!caps.refusal.empty(), c.refused);
        // Only xterm's describe the cursor styles (Ss, Se).
        if (c.env.at("TERM").starts_with("xterm")) {
            EXPECT_EQ(caps.cursor_shapes.line, "\x1b[3 q");
            EXPECT_EQ(caps.cursor_shapes.block, "\x1b[1 q");
            EXPECT_EQ(caps.cursor_shapes.reset, "\x1b[2 q");
        } else {
            EXPECT_FALSE(caps.cursor_shapes.available());
        }
        if (caps.charset == CharacterSet::line_drawing) {
            EXPECT_EQ(caps.line_drawing.map['q'], 'q');
            EXPECT_EQ(caps.line_drawing.map['l'], 'l');
            EXPECT_FALSE(caps.line_drawing.enter.empty());
            EXPECT_EQ(caps.line_drawing.enter.find('$'), std::string::npos);  // padding taken off
        }
    }
    // No description at all: an ANSI terminal, in ASCII without UTF-8.
    auto env = env_of({{"TERM", "no-such-terminal"}});
    terminal::TerminalCapabilities caps = terminal::capabilities_from(env, std::nullopt, "ANSI_X3.4-1968");
    EXPECT_TRUE(caps.refusal.empty());
    EXPECT_EQ(caps.charset, CharacterSet::ascii);
    EXPECT_EQ(caps.picture, terminal::PictureMode::shades);
    EXPECT_FALSE(terminal::capabilities_from(env_of({}), std::nullopt, "UTF-8").refusal.empty());
    EXPECT_FALSE(caps.cursor_shapes.available());  // the cursor is left as it is
}

/// `base` with an extended section behind it: one extended boolean, one
/// number, and the given string capabilities (name, value; a value of
/// nullopt is absent), in the layout tic writes.
std::vector<std::uint8_t> with_extended(
    std::vector<std::uint8_t> base, bool wide_numbers,
    const std::vector<std::pair<std::string, std::optional<std::string>>>& strings) {
    std::vector<std::uint8_t> out = std::move(base);
    auto put16 = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    std::string values;
    std::vector<int> value_offsets;
    for (const auto& [name, value] : strings) {
        value_offsets.push_back(value ? static_cast<int>(values.size()) : -1);
        if (value) values += *value + '\0';
    }
    std::string names = std::string("AX") + '\0' + "NX" + '\0';
    std::vector<int> name_offsets = {0, 3};
    for (const auto& [name, value] : strings) {
        name_offsets.push_back(static_cast<int>(names.size()));
        names += name + '\0';
    }
    if (out.size() % 2) out.push_back(0);
    put16(1);
    put16(1);
    put16(static_cast<int>(strings.size()));
    put16(static_cast<int>(strings.size() + name_offsets.size()));
    put16(static_cast<int>(values.size() + names.size()));
    out.push_back(1);  // AX
    out.push_back(0);  // to an even offset
    put16(7);          // NX
    if (wide_numbers) put16(0);
    for (int offset : value_offsets) put16(offset);
    for (int offset : name_offsets) put16(offset);
    out.insert(out.end(), values.begin(), values.end());
    out.insert(out.end(), names.begin(), names.end());
    return out;
}

TEST(TerminalCaps, CursorShapesFromTheExtendedCapabilities) {
    using Strings = std::vector<std::pair<std::string, std::optional<std::string>>>;
    const std::string ss = "\x1b[%p1%d q";
    const std::string se = "\x1b[0 q";
    struct Case {
        const char* what;
        bool extended_numbers;
        Strings strings;
        std::string line;  ///< empty: no shapes
        std::string block;
        std::string reset;
    };
    const Case cases[] = {
        {"Ss and Se", false, {{"Ss", ss}, {"Se", se}}, "\x1b[3 q", "\x1b[1 q", "\x1b[0 q"},
        {"32-bit numbers", true, {{"Se", se}, {"Ss", ss}}, "\x1b[3 q", "\x1b[1 q", "\x1b[0 q"},
        {"behind others, one of them absent",
         false,
         {{"Cr", "\x1b]112\x07"}, {"Ms", std::nullopt}, {"Se", se}, {"Ss", ss}},
         "\x1b[3 q",
         "\x1b[1 q",
         "\x1b[0 q"},
        {"padding is taken off",
         false,
         {{"Ss", "\x1b[%p1%d q$<2>"}, {"Se", se}},
         "\x1b[3 q",
         "\x1b[1 q",
         "\x1b[0 q"},
        {"Ss without Se", false, {{"Ss", ss}}, "", "", ""},
        {"Se without Ss", false, {{"Se", se}}, "", "", ""},
        {"Ss with more of the parameter language",
         false,
         {{"Ss", "\x1b[%?%p1%t%p1%d%;q"}, {"Se", se}},
         "",
         "",
         ""},
        {"Ss without its parameter", false, {{"Ss", "\x1b[2 q"}, {"Se", se}}, "", "", ""},
    };
    auto env = env_of({{"TERM", "xterm-test"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<terminal::Terminfo> entry = terminal::parse_terminfo(
            with_extended(terminfo(c.extended_numbers, 256, 11), c.extended_numbers, c.strings));
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->number(terminal::terminfo_index::colours), 256);
        terminal::TerminalCapabilities caps = terminal::capabilities_from(env, entry, "UTF-8");
        EXPECT_EQ(caps.cursor_shapes.line, c.line);
        EXPECT_EQ(caps.cursor_shapes.block, c.block);
        EXPECT_EQ(caps.cursor_shapes.reset, c.reset);
        EXPECT_EQ(caps.cursor_shapes.available(), !c.line.empty());
    }

    // An extended section cut short gives the standard capabilities alone.
    std::vector<std::uint8_t> cut =
        with_extended(terminfo(false, 256), false, Strings{{"Ss", ss}, {"Se", se}});
    cut.resize(cut.size() - 3);
    std::optional<terminal::Terminfo> entry = terminal::parse_terminfo(cut);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->number(terminal::terminfo_index::colours), 256);
    EXPECT_TRUE(entry->extended_strings.empty());
}

TEST(TerminalCaps, PictureModeFromTheTerminalAndTheUsersChoice) {
    using terminal::PictureMode;
    struct Case {
        std::map<std::string, std::string> env;
        std::string codeset;
        PictureMode picture;
    };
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
        terminal::TerminalCapabilities caps =
            terminal::capabilities_from(env_of(c.env), std::nullopt, c.codeset);
        EXPECT_EQ(caps.picture, c.picture) << shown << c.codeset;
    }
}

}  // namespace
