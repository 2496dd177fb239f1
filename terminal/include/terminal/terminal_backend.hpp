// The PC and DOS on a real terminal, every role of the platform: the screen
// through the renderer, the keyboard through the key decoder, files and
// programs by their DOS names, the program's own clock, the graphics
// screen's video memory and the adapter type from the terminal's colours.
// Each role is defined in a file of its own (terminal_<role>.cpp); what they
// share (the terminal session, reading what the terminal sends, drawing a
// frame) is in terminal_backend.cpp.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/console_session.hpp"
#include "console/roles.hpp"
#include "console/screen.hpp"
#include "terminal/key_decoder.hpp"
#include "dos/program_clock.hpp"
#include "terminal/renderer.hpp"
#include "terminal/session.hpp"
#include "terminal/terminal_caps.hpp"

namespace terminal {

class TerminalBackend final : public console::Display,
                              public console::Keyboard,
                              public console::Files,
                              public console::Programs,
                              public console::Clock,
                              public console::GraphicsMemory,
                              public console::Equipment {
public:
    /// Takes over the terminal (see TerminalSession), drawing for one with
    /// `capabilities`; throws std::system_error when there is none. In the
    /// modern key style the terminal reports mouse clicks, which arrive as
    /// console::Key::click on the PC screen's cells.
    TerminalBackend(std::string program_name, TerminalCapabilities capabilities,
                    console::KeyStyle style = console::KeyStyle::faithful);
    ~TerminalBackend() override = default;

    /// Gives the terminal back as it was before the program started.
    void restore() { session_.restore(); }

    // Display (terminal_display.cpp)
    void present(const console::Screen& screen) override;
    // Keyboard (terminal_keyboard.cpp)
    std::optional<console::Key> poll_key() override;
    console::Key wait_key() override;
    void discard_waiting_keys() override;
    // Files (terminal_files.cpp)
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;
    console::NewFileResult create_new_file(std::string_view name,
                                           std::span<const std::uint8_t> bytes) override;
    // Programs (terminal_programs.cpp)
    [[noreturn]] void run_program(std::string_view name) override;
    // Clock (terminal_clock.cpp)
    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay& time) override;
    void rest(std::chrono::milliseconds longest) override;
    // GraphicsMemory (terminal_graphics.cpp)
    void set_video_mode(console::VideoMode mode) override;
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    console::VideoMemory video_memory() override { return video_; }
    // Equipment: what the terminal's colours make of the adapter.
    std::uint8_t equipment_byte() override { return capabilities_.equipment_byte; }

private:
    /// Reads what the terminal sent within `timeout` (0: only what is there,
    /// nullopt: until something arrives) and handles resizes and resumes.
    /// With `until_key` a timeout ends early when a new key has come.
    void pump(std::optional<std::chrono::milliseconds> timeout, bool until_key = false);
    void handle_events();
    void accept(console::Key key);
    /// Shows the video memory if it changed since the last frame.
    void show_video_memory();
    /// Draws the current picture (text screen or graphics) on the terminal.
    void draw();

    std::string program_;
    bool mouse_ = false;
    TerminalSession session_;
    TerminalCapabilities capabilities_;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<console::Key> keys_;
    /// When the terminal last sent bytes: an unfinished sequence or paste
    /// times out from there.
    std::optional<std::chrono::steady_clock::time_point> last_input_;
    dos::ProgramClock clock_;
    TerminalSize size_;

    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
    std::array<std::uint8_t, console::video_memory_size> shown_video_{};
    console::Screen shown_screen_;
    std::optional<std::uint64_t> shown_version_;
    bool drawn_ = false;         // anything presented yet (else a resize has nothing to draw)
    bool mode_changed_ = false;  // a mode was set since the last frame
};

}  // namespace terminal
