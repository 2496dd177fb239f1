// A running program's console: its screen model and the platform's roles.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/roles.hpp"
#include "console/screen.hpp"

namespace console {

/// How the keyboard drives the programs. `faithful`: exactly as on the PC.
/// `modern`: today's conveniences on the same screens: the arrow keys, j/k,
/// Home/End, PgUp/PgDn and the mouse on lists, keys typed ahead kept, the
/// title picture ended by a key, completion of part numbers, ESC out of the
/// number prompts of a dialogue, F12 or Ctrl-P writing the screen to a file.
/// The program's main decides it once and hands it to the console.
enum class KeyStyle : std::uint8_t { faithful, modern };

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
    Console(const Platform& platform, std::string program_name, KeyStyle style = KeyStyle::faithful);

    [[nodiscard]] Screen& screen() { return screen_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] const std::string& program_name() const { return program_name_; }
    [[nodiscard]] bool modern_keys() const { return style_ == KeyStyle::modern; }

    /// Presents the screen when it changed since the last presentation; in
    /// graphics mode always (the video memory has no change count).
    void sync();
    /// Presents unconditionally.
    void present();

    /// In the modern style the keys below never reach the program: F12 and
    /// Ctrl-P write the screen to a file (print_screen), mouse clicks are
    /// dropped except by key_wait_or_click.
    std::optional<Key> poll_key();
    Key wait_key();
    /// The key wait: discards every key already waiting, then waits for one.
    /// In the modern style keys typed ahead are kept and come in order.
    Key key_wait();
    /// key_wait, which in the modern style also returns mouse clicks.
    Key key_wait_or_click();

    /// Writes the text screen as UTF-8 to the first of SCREEN01.TXT,
    /// SCREEN02.TXT, ... that does not exist, and tells so (or why not) on
    /// row 25 for two seconds or until a key; then the screen as it was.
    void print_screen();

    /// The file's every read presents first, so that what the program wrote
    /// is visible while it reads. The file must not outlive the console.
    std::unique_ptr<InputFile> open_input(std::string_view name);
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes);
    [[noreturn]] void run_program(std::string_view name);
    TimeOfDay time_of_day();
    void set_time_of_day(const TimeOfDay& time);
    /// Rests up to `longest` or until a key is typed (Clock::rest).
    void rest(std::chrono::milliseconds longest);

    void set_video_mode(VideoMode mode);
    [[nodiscard]] VideoMode video_mode() const;
    [[nodiscard]] VideoMemory video_memory();
    [[nodiscard]] std::uint8_t equipment_byte();

private:
    template <class Role>
    Role& role(Role* role, std::string_view name) const;
    /// The next key of the keyboard (waiting when `wait`), the modern
    /// style's keys handled on the way.
    std::optional<Key> next_key(bool wait, bool clicks);
    /// Shows `notice` on row 25 for two seconds or until a key, which is kept.
    void show_notice(std::string_view notice);

    Platform platform_;
    std::string program_name_;
    KeyStyle style_ = KeyStyle::faithful;
    std::deque<Key> held_;  ///< keys that ended a notice, given out first
    Screen screen_;
    std::uint64_t presented_version_ = ~std::uint64_t{0};
};

}  // namespace console
