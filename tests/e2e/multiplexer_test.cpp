// The system inside the terminal multiplexers users run it in: tmux with the
// TERM values seen in practice (its own tmux-256color, the older
// screen-256color, and xterm-256color, a common setting), and GNU screen.
// Each screen is read back from the multiplexer and compared cell by cell
// with the model's screen for the same keys: the characters exactly, the
// colours as one consistent correspondence. The title picture is compared
// with what the same program draws on libvterm with the same TERM.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "captured_screen.hpp"
#include "command_output.hpp"
#include "diskette_copy.hpp"
#include "multiplexer.hpp"
#include "program_list/program_list.hpp"
#include "pty_harness.hpp"

namespace {

using test_support::CapturedCell;
using test_support::CapturedScreen;

struct Terminal {
    const char* name;
    std::string term;
    bool screen;
};

std::string terminal_name(const ::testing::TestParamInfo<Terminal>& info) {
    return info.param.name;
}

/// A key in the screen dump's notation, sent as tmux names it.
void send(test_support::Multiplexer& mux, const std::string& key) {
    if (key.starts_with("=")) {
        mux.type(key.substr(1));
    } else if (key == "enter") {
        mux.key("Enter");
    } else if (key == "escape") {
        mux.key("Escape");
    } else if (key == "space") {
        mux.key("Space");
    }
}

std::string without_trailing_blanks(const std::string& text) {
    std::string out, line;
    for (char c : text) {
        if (c == '\n') {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    return out;
}

bool is_block(char32_t ch) {
    return ch >= U'\u2580' && ch <= U'\u259F';
}

/// The title picture is on the screen: block characters all over it.
bool shows_picture(const CapturedScreen& screen) {
    int blocks = 0;
    for (const CapturedCell& cell : screen) blocks += is_block(cell.ch) ? 1 : 0;
    return blocks > 200;
}

class Multiplexers : public ::testing::TestWithParam<Terminal> {
protected:
    void SetUp() override {
        if (!test_support::command_exists("tmux")) GTEST_SKIP() << "tmux is not installed";
        if (GetParam().screen && !test_support::command_exists("screen")) {
            GTEST_SKIP() << "GNU screen is not installed";
        }
    }
};

TEST_P(Multiplexers, EveryScreenAsTheModelHasIt) {
    const Terminal& terminal = GetParam();
    std::vector<std::string_view> every_program;
    for (const program_list::Program& program : program_list::programs) every_program.push_back(program.name);
    const test_support::DisketteCopy disk(every_program);
    ASSERT_TRUE(disk.programs_built());
    const std::filesystem::path dump = test_support::program_path("web_screen_dump");

    // The title picture as libvterm shows it for the same TERM.
    CapturedScreen picture;
    {
        test_support::PtyOptions options = disk.options();
        options.env.emplace_back("TERM", terminal.term);
        test_support::PtyProgram welcome(disk.path() / "welcome", options);
        ASSERT_TRUE(welcome.wait_until([&] { return shows_picture(test_support::capture_of(welcome)); }));
        welcome.settle();
        picture = test_support::capture_of(welcome);
    }

    test_support::Multiplexer mux({.term = terminal.term,
                                   .screen = terminal.screen,
                                   .working_directory = disk.path(),
                                   .command = {"./welcome"}});
    ASSERT_TRUE(mux.started());
    ASSERT_TRUE(mux.wait_for(shows_picture)) << test_support::screen_text(mux.capture());
    EXPECT_TRUE(test_support::same_screen(mux.capture(), picture)) << "the title picture";

    struct Step {
        std::vector<std::string> keys;
        std::string shows;  // text that stands on the screen when it is there
        const char* what;
    };
    const std::vector<Step> steps{
        {{}, "M A I N   M E N U", "MAIN MENU"},
        {{"enter", "space", "enter", "enter", "enter", "=-100", "enter", "enter", "=100", "enter", "=0", "enter",
          "enter"},
         "Ig (max) = Highest Priority",
         "a FET result table"},
        {{"space", "escape", "space", "enter", "enter", "=dvq1060n", "enter"},
         "Here is the data for part number DVQ1060N:",
         "a DYNAVOLT data sheet"},
    };
    std::vector<std::string> keys;
    for (const Step& step : steps) {
        for (const std::string& key : step.keys) {
            // Each key once the program has drawn what the last one did, as
            // a user types (a key wait discards what was typed before its
            // screen could be seen): every key of these steps changes it.
            const std::string before = test_support::screen_text(mux.capture());
            send(mux, key);
            keys.push_back(key);
            ASSERT_TRUE(mux.wait_for(
                [&](const CapturedScreen& now) { return test_support::screen_text(now) != before; }))
                << step.what << ": nothing changed after " << key;
        }
        ASSERT_TRUE(mux.wait_for_text(step.shows)) << step.what << "\n" << test_support::screen_text(mux.capture());
        std::string error;
        const test_support::ModelScreen model = test_support::model_screen(dump, disk.path(), keys, error);
        ASSERT_FALSE(model.empty()) << error;
        const CapturedScreen shown = mux.capture();
        EXPECT_TRUE(test_support::same_screen(shown, model)) << step.what;
        // The pane itself holds the same characters as its client shows
        // (capture-pane leaves out erased cells at a line's end).
        EXPECT_EQ(without_trailing_blanks(mux.pane_text()),
                  without_trailing_blanks(test_support::screen_text(shown)))
            << step.what;
        if (terminal.screen) {
            // screen's own copy of its window holds the same characters.
            const std::string copy = mux.hardcopy();
            EXPECT_NE(copy.find(step.shows), std::string::npos) << step.what << "\n" << copy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Multiplexers,
                         ::testing::Values(Terminal{"TmuxOwnTerm", "tmux-256color", false},
                                           Terminal{"TmuxScreen256", "screen-256color", false},
                                           Terminal{"TmuxXterm256", "xterm-256color", false},
                                           Terminal{"GnuScreen", "screen-256color", true}),
                         terminal_name);

}  // namespace
