// What the terminal can show, from the environment and terminfo.
#include "platform/terminal_caps.hpp"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

using platform::ColourMode;

// The lambda holds its own copy of the map, so the lookup may outlive the argument, as it must
// when the map is a temporary. The pointers it returns point into that copy and last only as long
// as it does.
platform::EnvLookup env_of(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        // An unset variable gives null and an empty one gives "", the same distinction getenv
        // makes; the NO_COLOR cases depend on it.
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(TerminalCaps, ColoursAndAdapterFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        // The colour count passed in as terminfo's answer; nullopt means there is none, and the
        // terminal's name has to decide.
        std::optional<int> colours;
        ColourMode mode;
        std::uint8_t equipment;
    };
    // The rows fix the order of precedence. A non-empty NO_COLOR beats a count of 256, while an
    // empty one counts as unset. COLORTERM lifts even an 8-colour terminal to truecolor, but not
    // one whose count is 0. Monochrome goes with equipment 0x30, each colour mode with 0x20.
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
        platform::TerminalCapabilities caps = platform::capabilities_from(env_of(c.env), c.colours);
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
    // Compiled terminfo stores its numbers low byte first, whatever the machine, so the bytes are
    // split by hand.
    auto put16 = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    // The magic numbers, in octal: 0432 marks entries with 16-bit numbers, 01036 those with 32-bit
    // numbers.
    put16(extended ? 01036 : 0432);
    put16(name_size);
    put16(bools);
    put16(numbers);
    // These two zeros, the string count and string table size, end the 12-byte header: the entry
    // has no strings.
    put16(0);
    put16(0);
    // The name size includes the closing zero byte, hence one letter fewer.
    for (int i = 0; i < name_size - 1; ++i) out.push_back('n');
    out.push_back(0);
    for (int i = 0; i < bools; ++i) out.push_back(1);
    // Numbers must start at an even offset. The header is even, so name size plus flags decides:
    // 10 + 2 needs no padding, 11 + 2 needs one byte.
    if (out.size() % 2) out.push_back(0);
    for (int i = 0; i < numbers; ++i) {
        // The colour count is the number at index 13, and -1 marks it absent. The others are 80,
        // so a reader that takes the wrong slot returns 80 and fails.
        int v = i == 13 ? colours.value_or(-1) : 80;
        put16(v);
        // The high half follows the low one. For 0x1000000 the halves are 0 and 0x100; for -1 both
        // are 0xFFFF, so absent stays absent.
        if (extended) put16(v >> 16);
    }
    return out;
}

TEST(TerminalCaps, ColourCountFromCompiledTerminfo) {
    EXPECT_EQ(platform::terminfo_colours(terminfo(false, 8)), 8);
    EXPECT_EQ(platform::terminfo_colours(terminfo(false, 256, 11, 2)), 256);  // padded to an even offset
    EXPECT_EQ(platform::terminfo_colours(terminfo(true, 256)), 256);
    // This count doesn't fit in 16 bits, so a reader that takes only the low half would see 0.
    EXPECT_EQ(platform::terminfo_colours(terminfo(true, 0x1000000, 11, 4)), 0x1000000);
    EXPECT_EQ(platform::terminfo_colours(terminfo(false, std::nullopt)), std::nullopt);
    EXPECT_EQ(platform::terminfo_colours(terminfo(false, 8, 10, 2, 13)), std::nullopt);  // too few numbers

    std::vector<std::uint8_t> bad = terminfo(false, 8);
    bad[0] = 0x99;
    EXPECT_EQ(platform::terminfo_colours(bad), std::nullopt);
    std::vector<std::uint8_t> cut = terminfo(false, 8);
    // The entry is 54 bytes long and the colour count lies at offset 50. Cutting four bytes
    // removes exactly that number and the one after it, while the header still promises 15, so the
    // reader has to check the real length.
    cut.resize(cut.size() - 4);
    EXPECT_EQ(platform::terminfo_colours(cut), std::nullopt);
    EXPECT_EQ(platform::terminfo_colours({}), std::nullopt);
}

TEST(TerminalCaps, TerminfoEntriesAreFoundInTheirDirectories) {
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "x");
    // 0x76 is the letter v, the first of vt-test.
    std::filesystem::create_directories(dir.path() / "76");  // hexadecimal, as some systems name them
    auto write = [&](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        dir.write(path, std::string(bytes.begin(), bytes.end()));
    };
    write("x/xterm-test", terminfo(false, 16));
    write("76/vt-test", terminfo(false, 2));
    auto env = env_of({{"TERMINFO", dir.path().string()}});
    EXPECT_EQ(platform::terminal_colours("xterm-test", env), 16);
    EXPECT_EQ(platform::terminal_colours("vt-test", env), 2);
    EXPECT_EQ(platform::terminal_colours("no-such-terminal-here", env), std::nullopt);
    // A name with path separators finds nothing, although x/xterm-test exists.
    EXPECT_EQ(platform::terminal_colours("../x/xterm-test", env), std::nullopt);
    // The list is separated by colons, and a missing directory must be passed over without ending
    // the search.
    auto dirs = env_of({{"TERMINFO_DIRS", "/nonexistent:" + dir.path().string()}});
    EXPECT_EQ(platform::terminal_colours("xterm-test", dirs), 16);
}

}  // namespace
