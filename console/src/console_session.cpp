#include "console/console_session.hpp"

#include <stdexcept>
#include <utility>

namespace console {

Console::Console(Services& services, std::string program_name)
    : services_(services), program_name_(std::move(program_name)) {}

void Console::sync() {
    if (screen_.version() != presented_version_) present();
}

void Console::present() {
    services_.present(screen_);
    presented_version_ = screen_.version();
}

std::optional<Key> Console::poll_key() {
    sync();
    return services_.poll_key();
}

Key Console::wait_key() {
    sync();
    return services_.wait_key();
}

Key Console::key_wait() {
    // The frame goes out first; what was typed before it could be seen is
    // discarded, what is typed after it is the key that ends the wait.
    sync();
    services_.discard_waiting_keys();
    return services_.wait_key();
}

std::unique_ptr<InputFile> Console::open_input(std::string_view name) {
    sync();
    return services_.open_input(name);
}

void Console::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    sync();
    services_.replace_file(name, bytes);
}

void Console::run_program(std::string_view name) {
    sync();
    services_.run_program(name);
    // A backend whose hand-over came back has broken its promise.
    throw std::logic_error("run_program returned");
}

TimeOfDay Console::time_of_day() {
    sync();
    return services_.time_of_day();
}

void Console::set_time_of_day(const TimeOfDay& time) {
    sync();
    services_.set_time_of_day(time);
}

}  // namespace console
