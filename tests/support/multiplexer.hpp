// The programs inside a terminal multiplexer, as many users run them: a
// tmux server of the test's own (its own socket and configuration), with
// the TERM the multiplexer gives its programs, optionally GNU screen inside
// it; keys sent as tmux send-keys sends them. The screen is read back as
// the user sees it: a tmux client attached on a pseudo-terminal draws it
// into libvterm (colours included; tmux's capture-pane leaves out the
// colour of erased cells), and its characters are checked against
// capture-pane's; under screen, its hardcopy has the characters too.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "captured_screen.hpp"
#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace test_support {

struct MultiplexerOptions {
    /// TERM inside tmux (its default-terminal), or inside screen.
    std::string term = "tmux-256color";
    /// Run the command inside GNU screen, itself inside tmux.
    bool screen = false;
    std::filesystem::path working_directory;
    /// The command and its arguments; the environment is the test's, with
    /// a UTF-8 locale and no variables that change the colours.
    std::vector<std::string> command;
};

class Multiplexer {
public:
    explicit Multiplexer(MultiplexerOptions options);
    ~Multiplexer();
    Multiplexer(const Multiplexer&) = delete;
    Multiplexer& operator=(const Multiplexer&) = delete;

    /// Whether the session started.
    [[nodiscard]] bool started() const { return started_; }

    /// Keys by tmux's names (Enter, Escape, Space, BSpace, C-z ...).
    void key(const std::string& name);
    /// Characters as typed.
    void type(const std::string& text);

    /// The screen as the attached client shows it now (80 x 25).
    [[nodiscard]] CapturedScreen capture();
    /// The pane's characters as capture-pane prints them, a line per row.
    [[nodiscard]] std::string pane_text() const;
    /// The characters screen's hardcopy writes (only with the screen option).
    [[nodiscard]] std::string hardcopy() const;

    /// Waits until `done` holds for the capture and the pane has stopped
    /// changing; false on timeout.
    [[nodiscard]] bool wait_for(const std::function<bool(const CapturedScreen&)>& done,
                                std::chrono::milliseconds timeout = std::chrono::seconds(20));
    [[nodiscard]] bool wait_for_text(const std::string& text,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    [[nodiscard]] std::vector<std::string> tmux(std::vector<std::string> args) const;

    MultiplexerOptions options_;
    TempDir dir_;
    std::filesystem::path socket_;
    bool started_ = false;
    std::unique_ptr<PtyProgram> client_;
};

/// What a terminal emulator shows, in the form of a capture: colours as RGB.
[[nodiscard]] CapturedScreen capture_of(const PtyProgram& program);

}  // namespace test_support
