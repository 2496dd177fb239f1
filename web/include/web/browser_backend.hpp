// The PC and DOS in a web browser: the screen drawn by the page into its
// canvas, the keyboard from the page's key events, the shipped diskette in
// the module's file system with config.zvk kept in the browser's storage,
// program hand-over to another entry point of the module, the program's own
// clock, and the graphics screen's video memory. Every wait gives the
// browser back its thread (Asyncify), so the programs' code stays as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/roles.hpp"
#include "console/screen.hpp"
#include "console/video_screen.hpp"
#include "dos/program_clock.hpp"

namespace web {

/// Where the page puts the diskette's files in the module's file system.
inline constexpr std::string_view diskette_directory = "/diskette";

/// Thrown by run_program once the next program is known: the module's loop
/// catches it and starts that program's entry point. It is no
/// std::exception, so that nothing that handles errors can take it for one.
struct HandOver {
    std::string program;
};

class BrowserBackend final : public console::Display,
                             public console::Keyboard,
                             public console::Files,
                             public console::Programs,
                             public console::Clock,
                             public console::GraphicsMemory,
                             public console::Equipment {
public:
    explicit BrowserBackend(std::string program_name);

    void present(const console::Screen& screen) override;

    std::optional<console::Key> poll_key() override;
    console::Key wait_key() override;
    void discard_waiting_keys() override;

    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;

    [[noreturn]] void run_program(std::string_view name) override;

    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay& time) override;

    void set_video_mode(console::VideoMode mode) override;
    [[nodiscard]] console::VideoMode video_mode() const override { return graphics_.mode(); }
    console::VideoMemory video_memory() override { return graphics_.memory(); }

    std::uint8_t equipment_byte() override;

private:
    std::string program_;
    std::filesystem::path directory_{diskette_directory};
    dos::ProgramClock clock_;
    console::VideoScreen graphics_;
};

}  // namespace web
