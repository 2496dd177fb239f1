// The programs inside a terminal multiplexer, as many users run them: a
// tmux server of the test's own (its own socket and configuration), with
// the TERM the multiplexer gives its programs, optionally GNU screen inside
// it; keys sent as tmux send-keys sends them, the screen read back with
// capture-pane (characters and colours) and, under screen, its hardcopy.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "captured_screen.hpp"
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

    /// The screen as the pane shows it now (80 x 25).
    [[nodiscard]] CapturedScreen capture() const;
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
};

}  // namespace test_support
