// End-to-end test harness: runs a real program binary on a pseudo-terminal
// and reads what it shows through a real terminal emulator (libvterm) in the
// test process.
//
//   test_support::PtyProgram demo(bin / "platform_demo", {.rows = 25, .cols = 80});
//   ASSERT_TRUE(demo.wait_for_text("READY"));     // waits, never sleeps blindly
//   demo.type(test_support::keys::up);              // bytes as a terminal sends them
//   EXPECT_EQ(demo.cell(3, 5).ch, U'\u2554');       // rows and columns count from 1
//   demo.send_signal(SIGTERM);
//   EXPECT_EQ(demo.wait_exit(), 130);               // exit status, or 128 + signal
//   EXPECT_EQ(demo.stty(), demo.stty_at_start());   // `stty -g` of the terminal
//
// Every wait takes a timeout (default_timeout unless given) and keeps
// feeding the program's output into the emulator meanwhile, so the tests
// hold on a loaded machine. The environment is the test's own, less the
// variables that change how a terminal program draws (TERM, COLORTERM,
// NO_COLOR, the locale, ...), with TERM=xterm-256color, LANG=C.UTF-8,
// DATALITH_PROGRAMS naming this build's program directory (as the launcher
// names an installation's) and the options' variables added.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "virtual_terminal.hpp"

namespace test_support {

inline constexpr std::chrono::milliseconds default_timeout{15000};

/// Bytes that terminals send for keys.
namespace keys {
inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view escape = "\x1b";
inline constexpr std::string_view space = " ";
inline constexpr std::string_view backspace = "\x7f";
inline constexpr std::string_view ctrl_c = "\x03";
inline constexpr std::string_view ctrl_z = "\x1a";
inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view down = "\x1b[B";
inline constexpr std::string_view right = "\x1b[C";
inline constexpr std::string_view left = "\x1b[D";
inline constexpr std::string_view home = "\x1b[H";
inline constexpr std::string_view end = "\x1b[F";
inline constexpr std::string_view f1 = "\x1bOP";
}  // namespace keys

struct PtyOptions {
    int rows = 25;
    int cols = 80;
    /// Variables set for the program (NAME, value), after the defaults.
    std::vector<std::pair<std::string, std::string>> env{};
    /// Working directory of the program (default: the test's).
    std::filesystem::path working_directory{};
    /// Arguments after argv[0].
    std::vector<std::string> args{};
};

class PtyProgram {
public:
    /// Starts the program on a new pseudo-terminal of the given size.
    explicit PtyProgram(const std::filesystem::path& program, PtyOptions options = {});
    /// Kills the program if it still runs.
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // --- input -------------------------------------------------------------
    /// Sends bytes as typed on the terminal.
    void type(std::string_view bytes);

    // --- the screen as the emulator shows it ---------------------------------
    /// Waits until the text (UTF-8) stands on one row of the screen.
    [[nodiscard]] bool wait_for_text(std::string_view text,
                                     std::chrono::milliseconds timeout = default_timeout);
    /// Waits until the condition holds, checking after every piece of output.
    [[nodiscard]] bool wait_until(const std::function<bool()>& condition,
                                  std::chrono::milliseconds timeout = default_timeout);
    /// Reads output until none has come for `quiet` (at most `timeout`).
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds{200},
                std::chrono::milliseconds timeout = default_timeout);
    /// The emulator with what the program drew.
    [[nodiscard]] const VirtualTerminal& terminal() const { return terminal_; }
    [[nodiscard]] std::string row_text(int row) const { return terminal_.row_text(row); }
    [[nodiscard]] std::string screen_text() const { return terminal_.screen_text(); }
    [[nodiscard]] bool screen_contains(std::string_view text) const { return terminal_.contains(text); }
    [[nodiscard]] TermCellView cell(int row, int col) const { return terminal_.cell(row, col); }
    [[nodiscard]] CursorView cursor() const { return terminal_.cursor(); }
    [[nodiscard]] bool alternate_screen() const { return terminal_.alternate_screen(); }

    // --- the raw output -----------------------------------------------------
    /// All bytes the program wrote so far.
    [[nodiscard]] const std::string& output() const { return output_; }
    /// Called after every piece of output has gone into the emulator.
    void on_output(std::function<void()> callback) { on_output_ = std::move(callback); }

    // --- control -------------------------------------------------------------
    /// Resizes the terminal (the program gets SIGWINCH) and the emulator.
    void resize(int rows, int cols);
    void send_signal(int signal);
    /// Closes the terminal's other end under the program, as a terminal
    /// window that is closed does. Nothing can be typed or read afterwards.
    void close_terminal();
    /// Waits for the program to end: its exit status, or 128 + the signal
    /// that ended it; nullopt on timeout. Reads its last output meanwhile.
    [[nodiscard]] std::optional<int> wait_exit(std::chrono::milliseconds timeout = default_timeout);
    [[nodiscard]] bool running();
    [[nodiscard]] pid_t pid() const { return pid_; }

    /// `stty -g` of the terminal now, and before the program started.
    [[nodiscard]] std::string stty() const;
    [[nodiscard]] const std::string& stty_at_start() const { return stty_at_start_; }

private:
    /// Reads output for up to `wait`; true when some arrived.
    bool pump(std::chrono::milliseconds wait);
    void reap(int status);

    VirtualTerminal terminal_;
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exit_status_;
    std::string output_;
    std::string stty_at_start_;
    std::function<void()> on_output_;
};

#ifdef DATALITH_BIN_DIR
/// A program binary of this build.
[[nodiscard]] inline std::filesystem::path program_path(std::string_view name) {
    return std::filesystem::path(DATALITH_BIN_DIR) / name;
}
#endif

}  // namespace test_support
