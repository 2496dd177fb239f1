// A running program's console: its screen model and the platform's roles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/roles.hpp"
#include "console/screen.hpp"

namespace console {

/// Ties the screen model to the platform. The console alone decides when
/// the screen reaches the display: every wait for a key, clock read, file
/// operation (opening, each read, replacing) and hand-over first presents
/// what has been written (sync), so the user sees the screen as the PC shows
/// it; a caller that draws during a long computation calls sync itself
/// (between the records of a data file, for example).
class Console {
public:
    /// `platform` names the roles the program uses; using a role it leaves
    /// out throws std::logic_error. Without a display the screen is kept
    /// but shown to nobody (a batch run reads it back from the model).
    Console(const Platform& platform, std::string program_name);

    [[nodiscard]] Screen& screen() { return screen_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] const std::string& program_name() const { return program_name_; }

    /// Presents the screen when it changed since the last presentation; in
    /// graphics mode always (the video memory has no change count).
    void sync();
    /// Presents unconditionally.
    void present();

    std::optional<Key> poll_key();
    Key wait_key();
    /// The key wait: discards every key already waiting, then waits for one.
    Key key_wait();

    /// The file's every read presents first, so that what the program wrote
    /// is visible while it reads. The file must not outlive the console.
    std::unique_ptr<InputFile> open_input(std::string_view name);
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes);
    [[noreturn]] void run_program(std::string_view name);
    TimeOfDay time_of_day();
    void set_time_of_day(const TimeOfDay& time);

    void set_video_mode(VideoMode mode);
    [[nodiscard]] VideoMode video_mode() const;
    [[nodiscard]] VideoMemory video_memory();
    [[nodiscard]] std::uint8_t equipment_byte();

private:
    template <class Role>
    Role& role(Role* role, std::string_view name) const;

    Platform platform_;
    std::string program_name_;
    Screen screen_;
    std::uint64_t presented_version_ = ~std::uint64_t{0};
};

}  // namespace console
