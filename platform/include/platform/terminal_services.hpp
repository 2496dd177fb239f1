// The PC and DOS on a real terminal: the screen through the renderer, the
// keyboard through the key decoder, files and programs by their DOS names,
// the program's own clock, the adapter type from the terminal's colours, and
// the graphics screen's video memory.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/screen.hpp"
#include "console/services.hpp"
#include "platform/key_decoder.hpp"
#include "platform/program_clock.hpp"
#include "platform/renderer.hpp"
#include "platform/session.hpp"
#include "platform/terminal_caps.hpp"

namespace platform {

class TerminalServices final : public console::Services {
public:
    /// Takes over the terminal (see TerminalSession); throws std::system_error
    /// when there is none.
    explicit TerminalServices(std::string program_name);
    ~TerminalServices() override = default;

    /// Gives the terminal back as it was before the program started.
    void restore() { session_.restore(); }

    /// Shows what the program changed since the last frame: the screen it
    /// last presented (which must outlive these services), or the video
    /// memory. Files opened through open_input do this before every read,
    /// so status texts appear while a data file is read.
    void refresh();

    void present(const console::Screen& screen) override;
    std::optional<console::Key> poll_key() override;
    console::Key wait_key() override;
    void discard_waiting_keys() override;
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;
    [[noreturn]] void run_program(std::string_view name) override;
    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay& time) override;
    std::uint8_t equipment_byte() override { return capabilities_.equipment_byte; }
    void set_video_mode(console::VideoMode mode) override;
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    std::span<std::uint8_t, console::video_memory_size> video_memory() override { return video_; }

private:
    /// Reads what the terminal sent within `timeout` (0: only what is there,
    /// nullopt: until something arrives) and handles resizes and resumes.
    void pump(std::optional<std::chrono::milliseconds> timeout);
    void handle_events();
    void accept(console::Key key);
    /// The graphics screen is its video memory: whatever the program wrote
    /// there is shown before it waits, reads the clock or touches a file.
    void show_video_memory();
    /// Draws the current picture (text screen or graphics) on the terminal.
    void draw();

    std::string program_;
    TerminalSession session_;
    TerminalCapabilities capabilities_;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<console::Key> keys_;
    std::optional<std::chrono::steady_clock::time_point> escape_deadline_;
    ProgramClock clock_;
    TerminalSize size_;

    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
    std::array<std::uint8_t, console::video_memory_size> shown_video_{};
    console::Screen shown_screen_;
    const console::Screen* screen_source_ = nullptr;  // the screen the program presents
    std::optional<std::uint64_t> shown_version_;
    bool drawn_ = false;         // anything presented yet (else a resize has nothing to draw)
    bool mode_changed_ = false;  // a mode was set since the last frame
};

}  // namespace platform
