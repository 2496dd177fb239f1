// A running program's console: its screen model and the services behind it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/services.hpp"

namespace console {

/// Ties the screen model to the services. Every operation that waits for the
/// user, reads the clock, touches a file or hands over first presents what
/// has been written (sync), so the user sees the screen as the PC shows it.
class Console {
public:
    Console(Services& services, std::string program_name);

    [[nodiscard]] Screen& screen() { return screen_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] Services& services() { return services_; }
    [[nodiscard]] const std::string& program_name() const { return program_name_; }

    /// Presents the screen when it changed since the last presentation.
    void sync();
    /// Presents unconditionally (for graphics memory changes).
    void present();

    std::optional<Key> poll_key();
    Key wait_key();
    /// The key wait: discards every key already waiting, then waits for one.
    Key key_wait();

    std::unique_ptr<InputFile> open_input(std::string_view name);
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes);
    [[noreturn]] void run_program(std::string_view name);
    TimeOfDay time_of_day();
    void set_time_of_day(const TimeOfDay& time);

private:
    Services& services_;
    std::string program_name_;
    Screen screen_;
    std::uint64_t presented_version_ = ~std::uint64_t{0};
};

}  // namespace console
