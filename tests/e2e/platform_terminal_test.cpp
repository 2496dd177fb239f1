// The terminal platform end to end: the demo programs on a pseudo-terminal,
// their screen read back through a real terminal emulator.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::program_path;
using test_support::PtyOptions;
using test_support::PtyProgram;
namespace keys = test_support::keys;

constexpr std::array<std::uint32_t, 16> vga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

PtyOptions truecolor(int rows = 25, int cols = 80) {
    PtyOptions options;
    options.rows = rows;
    options.cols = cols;
    options.env = {{"COLORTERM", "truecolor"}};
    return options;
}

/// Starts the demo and waits for its first screen.
void start(PtyProgram& demo) {
    ASSERT_TRUE(demo.wait_for_text("READY")) << demo.screen_text();
    demo.settle();
}

/// Nothing blocked and SIGPIPE not ignored, as after an ordinary start
/// (the lines "SigBlk:" and "SigIgn:" of /proc/<pid>/status).
void expect_ordinary_signals(const std::string& status) {
#if defined(__linux__)
    EXPECT_NE(status.find("SigBlk:\t0000000000000000"), std::string::npos) << status;
    std::size_t ignored = status.find("SigIgn:\t");
    ASSERT_NE(ignored, std::string::npos) << status;
    unsigned long long mask = std::stoull(status.substr(ignored + 8, 16), nullptr, 16);
    EXPECT_EQ(mask & (1ULL << (SIGPIPE - 1)), 0u) << status;
#else
    (void)status;
#endif
}

TEST(PlatformTerminal, BoxCharactersAndVgaColoursArrive) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);

    // The box of code page 437 double lines and the micro sign.
    EXPECT_EQ(demo.cell(3, 5).ch, U'\u2554');   // 201
    EXPECT_EQ(demo.cell(3, 6).ch, U'\u2550');   // 205
    EXPECT_EQ(demo.cell(3, 36).ch, U'\u2557');  // 187
    EXPECT_EQ(demo.cell(4, 5).ch, U'\u2551');   // 186
    EXPECT_EQ(demo.cell(5, 5).ch, U'\u255A');   // 200
    EXPECT_EQ(demo.cell(5, 36).ch, U'\u255D');  // 188
    EXPECT_EQ(demo.row_text(4), "    \u2551  10 \u00B5A drain current         \u2551");

    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(demo.cell(7, 5 + colour).fg.rgb(), vga[static_cast<std::size_t>(colour)])
            << "colour " << colour;
        EXPECT_EQ(demo.cell(7, 5 + colour).bg.rgb(), 0x000000u) << "colour " << colour;
    }
    for (int colour = 0; colour < 8; ++colour) {
        EXPECT_EQ(demo.cell(8, 5 + 2 * colour).bg.rgb(), vga[static_cast<std::size_t>(colour)])
            << "colour " << colour;
    }
    // Title black on white; blinking yellow on blue.
    EXPECT_EQ(demo.cell(1, 1).fg.rgb(), 0x000000u);
    EXPECT_EQ(demo.cell(1, 1).bg.rgb(), 0xAAAAAAu);
    EXPECT_TRUE(demo.cell(10, 5).blink);
    EXPECT_EQ(demo.cell(10, 5).fg.rgb(), 0xFFFF55u);
    EXPECT_EQ(demo.cell(10, 5).bg.rgb(), 0x0000AAu);
    EXPECT_FALSE(demo.cell(7, 5).blink);
    EXPECT_FALSE(demo.cursor().visible);
}

TEST(PlatformTerminal, ColoursFollowWhatTheTerminalCanShow) {
    // Without 24-bit colour: the 256-colour palette, else the 16 ANSI colours
    // (red and blue swapped against the DOS numbers); none with NO_COLOR.
    struct Case {
        const char* term;
        std::vector<std::pair<std::string, std::string>> env;
        int blue_index;  // what DOS blue (1) becomes
        int red_index;   // what DOS red (4) becomes
        int yellow_index;
        bool yellow_bold;  // 8 colours: the bright ones in bold
    };
    const Case cases[] = {
        {"xterm-256color", {}, 19, 124, 227, false},
        {"xterm", {}, 4, 1, 3, true},
    };
    for (const Case& c : cases) {
        PtyOptions options;
        options.env = c.env;
        options.env.emplace_back("TERM", c.term);
        PtyProgram demo(program_path("platform_demo"), options);
        start(demo);
        SCOPED_TRACE(c.term);
        EXPECT_TRUE(demo.cell(7, 5 + 1).fg.indexed);
        EXPECT_EQ(demo.cell(7, 5 + 1).fg.index, c.blue_index);
        EXPECT_EQ(demo.cell(7, 5 + 4).fg.index, c.red_index);
        EXPECT_EQ(demo.cell(7, 5 + 14).fg.index, c.yellow_index);
        EXPECT_EQ(demo.cell(7, 5 + 14).bold, c.yellow_bold);
        EXPECT_FALSE(demo.cell(7, 5 + 4).bold);
        EXPECT_TRUE(demo.cell(10, 5).blink);
    }

    PtyOptions options;
    options.env = {{"NO_COLOR", "1"}};
    PtyProgram demo(program_path("platform_demo"), options);
    start(demo);
    EXPECT_TRUE(demo.cell(7, 5 + 4).fg.is_default);
    EXPECT_TRUE(demo.cell(1, 1).reverse);  // black on white
    EXPECT_TRUE(demo.cell(7, 5 + 15).bold);
    EXPECT_TRUE(demo.cell(10, 5).blink);
}

TEST(PlatformTerminal, SpaceOnAMenuCostsFewBytes) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    std::size_t before = demo.output().size();
    demo.type(keys::space);
    ASSERT_TRUE(demo.wait_until([&] { return demo.row_text(14) == "    ---> SECOND"; }))
        << demo.screen_text();
    demo.settle();
    std::size_t cost = demo.output().size() - before;
    EXPECT_LE(cost, 200u) << "a SPACE cost " << cost << " bytes";
    EXPECT_EQ(demo.row_text(13), "         FIRST");
}

TEST(PlatformTerminal, EscapeAloneAndCursorKeysAreToldApart) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    struct Case {
        std::string_view bytes;
        const char* shown;
    };
    const Case cases[] = {
        {keys::escape, "KEY 27"},   {keys::up, "KEY 0 72"}, {"\x1bOB", "KEY 0 80"},  // SS3 form
        {"\x1b[1;5C", "KEY 0 116"},                                                  // Ctrl-Right
        {"\x1b[15~", "KEY 0 63"},                                                    // F5
        {"\x1b[?1;2c", "KEY 0 63"},  // an unknown answer changes nothing
        {"x", "KEY 120"},
    };
    for (const Case& c : cases) {
        demo.type(c.bytes);
        EXPECT_TRUE(demo.wait_for_text(c.shown))
            << "after " << testing::PrintToString(std::string(c.bytes)) << "\n"
            << demo.screen_text();
        demo.settle(std::chrono::milliseconds{150});
        EXPECT_EQ(demo.row_text(20), c.shown);
    }
}

TEST(PlatformTerminal, TerminalIsGivenBackHoweverTheProgramEnds) {
    struct Case {
        const char* name;
        std::string_view keys;  // typed, or
        int signal;             // sent
        int status;
        bool mouse = false;  // in the modern key style, with mouse reports on
    };
    const Case cases[] = {
        {"normal end", "q", 0, 0},
        {"Ctrl-C", keys::ctrl_c, 0, 128 + SIGINT},
        {"Ctrl-C inside a paste", "\x1b[200~pasted\x03", 0, 128 + SIGINT},
        {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
        {"SIGQUIT", "", SIGQUIT, 128 + SIGQUIT},
        {"SIGINT", "", SIGINT, 128 + SIGINT},
        {"SIGUSR1", "", SIGUSR1, 128 + SIGUSR1, true},
        {"SIGALRM", "", SIGALRM, 128 + SIGALRM, true},
        {"SIGVTALRM", "", SIGVTALRM, 128 + SIGVTALRM, true},
#ifdef SIGRTMIN
        {"a real-time signal", "", SIGRTMIN + 1, 128 + SIGRTMIN + 1, true},
#endif
        {"SIGXCPU", "", SIGXCPU, 128 + SIGXCPU, true},
        {"fatal error", "f", 0, 1},
        {"abort", "a", 0, 128 + SIGABRT},
        {"segmentation fault", "s", 0, 128 + SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options = truecolor();
        if (c.mouse) options.env.emplace_back("DATALITH_KEYS", "modern");
        PtyProgram demo(program_path("platform_demo"), options);
        start(demo);
        EXPECT_TRUE(demo.alternate_screen());
        EXPECT_NE(demo.stty(), demo.stty_at_start());  // raw mode while it runs
        if (!c.keys.empty()) demo.type(c.keys);
        if (c.signal != 0) demo.send_signal(c.signal);
        EXPECT_EQ(demo.wait_exit(), c.status);
        EXPECT_EQ(demo.stty(), demo.stty_at_start());
        EXPECT_FALSE(demo.alternate_screen());
        EXPECT_TRUE(demo.cursor().visible);
        // Each mode switched on was switched off after it.
        const std::string& out = demo.output();
        for (auto [on, off] : {std::pair{"\x1b[?7l", "\x1b[?7h"}, std::pair{"\x1b[?1000h", "\x1b[?1000l"},
                               std::pair{"\x1b[?2004h", "\x1b[?2004l"}}) {
            const std::size_t last_on = out.rfind(on);
            EXPECT_TRUE(last_on == std::string::npos || out.rfind(off) > last_on)
                << testing::PrintToString(std::string(on)) << " left on";
        }
        if (c.mouse) {
            EXPECT_NE(out.find("\x1b[?1000h"), std::string::npos) << "no mouse reports asked for";
        }
    }
}

// A paste start whose end never comes takes the keyboard only for a moment.
TEST(PlatformTerminal, AnUnclosedPasteGivesTheKeysBack) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type("\x1b[200~x");
    ASSERT_TRUE(demo.wait_for_text("KEY 120")) << demo.screen_text();
    demo.settle(std::chrono::milliseconds{400});
    demo.type(keys::escape);
    EXPECT_TRUE(demo.wait_for_text("KEY 27")) << demo.screen_text();
    demo.type("q");
    EXPECT_EQ(demo.wait_exit(), 0);
}

TEST(PlatformTerminal, FatalErrorShowsTheMessageAndThePlace) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type("f");
    ASSERT_EQ(demo.wait_exit(), 1);
    // Written on the screen before the terminal was given back, and on
    // standard error, which is the terminal here.
    EXPECT_NE(demo.output().find("Disk Media Error in platform_demo on request"), std::string::npos);
    EXPECT_TRUE(demo.screen_contains("Disk Media Error in platform_demo on request")) << demo.screen_text();
}

TEST(PlatformTerminal, HandOverByNameKeepsTheScreenAndGivesOriginalModes) {
    test_support::TempDir dir;
    PtyOptions options = truecolor();
    options.env.emplace_back("DEMO_STTY_FILE", (dir.path() / "stty").string());
    options.env.emplace_back("DEMO_SIGNALS_FILE", (dir.path() / "signals").string());
    PtyProgram demo(program_path("platform_demo"), options);
    start(demo);

    const auto& term = demo.terminal();
    auto snapshot = [&] {
        std::vector<test_support::TermCellView> cells;
        for (int row = 1; row <= term.rows(); ++row) {
            for (int col = 1; col <= term.cols(); ++col) cells.push_back(term.cell(row, col));
        }
        return cells;
    };
    auto same = [](const test_support::TermCellView& a, const test_support::TermCellView& b) {
        return a.ch == b.ch && a.fg.rgb() == b.fg.rgb() && a.bg.rgb() == b.bg.rgb() && a.blink == b.blink;
    };
    const auto first = snapshot();
    // The first program shows the key it read before it hands over.
    std::optional<std::vector<test_support::TermCellView>> first_final;
    std::vector<std::vector<test_support::TermCellView>> between;
    demo.on_output([&] {
        between.push_back(snapshot());
        if (!first_final && term.contains("KEY 104")) first_final = between.back();
    });
    std::size_t mark = demo.output().size();

    demo.type("h");
    ASSERT_TRUE(demo.wait_for_text("READY 2")) << demo.screen_text();
    demo.settle();
    demo.on_output(nullptr);
    ASSERT_TRUE(first_final.has_value());
    const auto second = snapshot();

    // No blank or half-cleared screen at any moment: every cell shows either
    // the first program's picture or the second's.
    for (std::size_t i = 0; i < between.size(); ++i) {
        for (std::size_t c = 0; c < first.size(); ++c) {
            ASSERT_TRUE(same(between[i][c], first[c]) || same(between[i][c], second[c]) ||
                        (first_final && same(between[i][c], (*first_final)[c])))
                << "flicker in output piece " << i << " at cell " << c;
        }
    }
    std::string handover_output = demo.output().substr(mark);
    for (std::string_view clearing : {"\x1b[2J", "\x1b[J", "\x1b[?1049", "\x1b[?47"}) {
        EXPECT_EQ(handover_output.find(clearing), std::string::npos)
            << testing::PrintToString(std::string(clearing));
    }
    EXPECT_TRUE(demo.alternate_screen());

    // The second program found the terminal in its original modes.
    EXPECT_EQ(dir.read("stty"), demo.stty_at_start() + "\n");
    expect_ordinary_signals(dir.read("signals"));

    demo.type("q");
    EXPECT_EQ(demo.wait_exit(), 0);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
    EXPECT_FALSE(demo.alternate_screen());
}

TEST(PlatformTerminal, AProgramNotOursTakesOverAnOrdinaryTerminal) {
    // A shell script beside the program, found by its DOS name: it records
    // the modes it got, reads a line in the terminal's own line editing, and
    // Ctrl-C ends it as the terminal's interrupt key. It is not one of ours,
    // so it gets the main screen and a visible cursor, not our picture.
    test_support::TempDir dir;
    fs::copy_file(program_path("platform_demo"), dir.path() / "platform_demo");
    dir.write("OUTSIDER",
              "#!/bin/sh\n"
              "stty -g > stty_seen\n"
              "grep -E '^Sig(Blk|Ign):' /proc/self/status > signals_seen\n"
              "printf 'OUTSIDER READY\\n'\n"
              "read line\n"
              "printf 'GOT %s\\n' \"$line\"\n"
              "read line\n");
    ::chmod((dir.path() / "OUTSIDER").c_str(), 0755);
    PtyOptions options = truecolor();
    options.working_directory = dir.path();
    PtyProgram demo(dir.path() / "platform_demo", options);
    start(demo);
    demo.type("o");
    ASSERT_TRUE(demo.wait_for_text("OUTSIDER READY")) << demo.screen_text();
    EXPECT_FALSE(demo.alternate_screen());
    EXPECT_TRUE(demo.cursor().visible);
    EXPECT_EQ(dir.read("stty_seen"), demo.stty_at_start() + "\n");
    expect_ordinary_signals(dir.read("signals_seen"));
    demo.type("hello\r");
    EXPECT_TRUE(demo.wait_for_text("GOT hello")) << demo.screen_text();
    demo.type(keys::ctrl_c);
    EXPECT_EQ(demo.wait_exit(), 128 + SIGINT);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
}

TEST(PlatformTerminal, AProgramWithOneOfOurNamesElsewhereIsNotOneOfOurs) {
    // A copy of the demo beside a script that has the name of the demo it
    // hands over to: the script is found (beside the running program), but
    // it is not one of the system's own, so it gets an ordinary terminal.
    test_support::TempDir dir;
    fs::copy_file(program_path("platform_demo"), dir.path() / "platform_demo");
    dir.write("platform_demo2",
              "#!/bin/sh\n"
              "printf 'FOREIGN READY\\n'\n"
              "read line\n");
    ::chmod((dir.path() / "platform_demo2").c_str(), 0755);
    PtyOptions options = truecolor();
    options.working_directory = dir.path();
    PtyProgram demo(dir.path() / "platform_demo", options);
    start(demo);
    demo.type("h");
    ASSERT_TRUE(demo.wait_for_text("FOREIGN READY")) << demo.screen_text();
    EXPECT_FALSE(demo.alternate_screen());
    EXPECT_TRUE(demo.cursor().visible);
    demo.type("\r");
    EXPECT_EQ(demo.wait_exit(), 0);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
}

TEST(PlatformTerminal, TheNextProgramIsNeverTakenFromTheCurrentDirectory) {
    // The data directory is the current directory: a program there under
    // the wanted name, in any spelling, never runs.
    test_support::TempDir dir;
    for (const char* name : {"OUTSIDER", "outsider.exe"}) {
        dir.write(name, "#!/bin/sh\ntouch ran\n");
        ::chmod((dir.path() / name).c_str(), 0755);
    }
    PtyOptions options = truecolor();
    options.working_directory = dir.path();
    PtyProgram demo(program_path("platform_demo"), options);
    start(demo);
    demo.type("o");
    EXPECT_EQ(demo.wait_exit(), 1);
    EXPECT_NE(demo.output().find("File not found in platform_demo starting Outsider"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "ran"));
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
}

TEST(PlatformTerminal, HandOverToAMissingProgramIsFileNotFound) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type("m");
    EXPECT_EQ(demo.wait_exit(), 1);
    EXPECT_NE(demo.output().find("File not found in platform_demo starting NoSuchProgram"),
              std::string::npos);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
    EXPECT_FALSE(demo.alternate_screen());
}

TEST(PlatformTerminal, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type(keys::space);  // state the program must keep meanwhile
    ASSERT_TRUE(demo.wait_for_text("---> SECOND"));

    demo.resize(20, 60);
    ASSERT_TRUE(demo.wait_for_text("at least 80 x 25")) << demo.screen_text();
    EXPECT_FALSE(demo.screen_contains("PLATFORM DEMO"));

    // Larger than 80 x 25: centred, the border colour (blue) around it.
    demo.resize(31, 100);
    // A frame may arrive in several reads: wait for its last row too.
    ASSERT_TRUE(demo.wait_until([&] {
        return demo.row_text(4).find("PLATFORM DEMO") == 10 && demo.row_text(4 + 13).size() > 10;
    })) << demo.screen_text();
    demo.settle();
    EXPECT_EQ(demo.row_text(4 + 13).substr(10), "    ---> SECOND");
    EXPECT_EQ(demo.cell(1, 1).bg.rgb(), 0x0000AAu);
    EXPECT_EQ(demo.cell(31, 100).bg.rgb(), 0x0000AAu);
    EXPECT_EQ(demo.cell(10, 10).bg.rgb(), 0x0000AAu);
    EXPECT_EQ(demo.cell(4, 11).bg.rgb(), 0xAAAAAAu);

    demo.resize(25, 80);
    ASSERT_TRUE(demo.wait_until([&] {
        return demo.row_text(1).rfind("PLATFORM DEMO", 0) == 0 && !demo.row_text(14).empty();
    })) << demo.screen_text();
    demo.settle();
    EXPECT_EQ(demo.row_text(14), "    ---> SECOND");
}

TEST(PlatformTerminal, CursorStandsWhereTheLineIsTyped) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type("l");
    ASSERT_TRUE(demo.wait_for_text("LINE?"));
    ASSERT_TRUE(demo.wait_until([&] { return demo.cursor().visible; }));
    EXPECT_EQ(demo.cursor().row, 18);
    EXPECT_EQ(demo.cursor().col, 7);

    // Typed, UTF-8 and pasted text arrive as keys.
    demo.type("a\xc2\xb5");
    demo.type("\x1b[200~pasted\x1b[201~");
    ASSERT_TRUE(demo.wait_for_text("LINE? a\u00B5pasted")) << demo.screen_text();
    EXPECT_EQ(demo.cursor().col, 15);
    demo.type(keys::enter);
    ASSERT_TRUE(demo.wait_for_text("GOT a\u00B5pasted"));
    ASSERT_TRUE(demo.wait_until([&] { return !demo.cursor().visible; }));
}

TEST(PlatformTerminal, GraphicsScreenShowsThePictureThenTextAgain) {
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type("g");
    // Four bands of black, cyan, magenta and white, a white frame around.
    ASSERT_TRUE(demo.wait_until([&] { return demo.cell(12, 30).bg.rgb() == 0x55FFFFu; }))
        << demo.screen_text();
    EXPECT_EQ(demo.cell(12, 10).bg.rgb(), 0x000000u);
    EXPECT_EQ(demo.cell(12, 50).bg.rgb(), 0xFF55FFu);
    EXPECT_EQ(demo.cell(12, 70).bg.rgb(), 0xFFFFFFu);
    EXPECT_FALSE(demo.screen_contains("PLATFORM DEMO"));
    demo.type(keys::enter);
    ASSERT_TRUE(demo.wait_for_text("PLATFORM DEMO")) << demo.screen_text();
    EXPECT_EQ(demo.cell(3, 5).ch, U'\u2554');
}

TEST(PlatformTerminal, WhatTheProgramWroteIsShownWhileItReadsAFile) {
    // The demo reads its five bytes three at a time and writes the count
    // after each read: the count of each read reaches the terminal before
    // the next read, so replaying the output shows every count in turn.
    test_support::TempDir dir;
    dir.write("demodata", "abcde");
    PtyOptions options = truecolor();
    options.working_directory = dir.path();
    PtyProgram demo(program_path("platform_demo"), options);
    start(demo);
    demo.type("r");
    ASSERT_TRUE(demo.wait_for_text("END OF DATA 5")) << demo.screen_text();
    demo.settle();

    test_support::VirtualTerminal replay(25, 80);
    std::vector<std::string> shown;
    for (char byte : demo.output()) {
        replay.feed(std::string_view(&byte, 1));
        std::string row = replay.row_text(19);
        if (shown.empty() || shown.back() != row) shown.push_back(row);
    }
    const std::vector<std::string> counts = {"GOT 3 BYTES", "GOT 5 BYTES", "END OF DATA 5"};
    auto at = shown.begin();
    for (const std::string& count : counts) {
        at = std::find_if(at, shown.end(), [&](const std::string& row) { return row.rfind(count, 0) == 0; });
        EXPECT_NE(at, shown.end()) << count << " never shown";
    }
}

TEST(PlatformTerminal, RedirectedStandardStreamsDoNotBreakTheScreen) {
    PtyOptions options = truecolor();
    options.args = {"-c", "exec \"$0\" </dev/null >/dev/null 2>&1", program_path("platform_demo").string()};
    PtyProgram demo("/bin/sh", options);
    start(demo);
    EXPECT_EQ(demo.cell(3, 5).ch, U'\u2554');
    demo.type(keys::up);
    EXPECT_TRUE(demo.wait_for_text("KEY 0 72")) << demo.screen_text();
    demo.type("q");
    EXPECT_EQ(demo.wait_exit(), 0);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
    EXPECT_FALSE(demo.alternate_screen());
}

TEST(PlatformTerminal, SuspendAndResumeDrawTheScreenAgain) {
    // On a terminal without job control the stop is discarded, so the
    // program comes straight back: it must enter its modes again and redraw.
    PtyProgram demo(program_path("platform_demo"), truecolor());
    start(demo);
    demo.type(keys::ctrl_z);
    demo.settle();
    EXPECT_TRUE(demo.alternate_screen());
    ASSERT_TRUE(demo.wait_for_text("PLATFORM DEMO")) << demo.screen_text();
    EXPECT_EQ(demo.cell(3, 5).ch, U'\u2554');
    demo.type("q");
    EXPECT_EQ(demo.wait_exit(), 0);
    EXPECT_EQ(demo.stty(), demo.stty_at_start());
}

}  // namespace
