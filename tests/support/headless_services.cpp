/*
 * Plays the platform's roles for a program under test, with two key queues: the script, which only
 * wait_key() hands out, and the keys typed ahead, which poll_key() sees as well. Waiting with both
 * queues empty throws, and so does handing over to another program, which is how a scripted run
 * ends. Files come from the given directory, and the clock stands still unless a test or the
 * program sets it.
 */
#include "headless_services.hpp"

#include "dos/dos_files.hpp"

namespace test_support {

HeadlessServices::HeadlessServices(std::filesystem::path directory) : directory_(std::move(directory)) {}

void HeadlessServices::type(std::string_view text) {
    for (char c : text) script_.push_back(console::Key::normal(static_cast<std::uint8_t>(c)));
}

void HeadlessServices::type(console::Key key) {
    script_.push_back(key);
}

void HeadlessServices::type_line(std::string_view text) {
    type(text);
    press_enter();
}

void HeadlessServices::type_ahead(std::string_view text) {
    for (char c : text) ahead_.push_back(console::Key::normal(static_cast<std::uint8_t>(c)));
}

void HeadlessServices::type_ahead(console::Key key) {
    ahead_.push_back(key);
}

void HeadlessServices::present(const console::Screen& screen) {
    ++presentations_;
    if (record_frames) frames.push_back(screen);
}

std::optional<console::Key> HeadlessServices::poll_key() {
    if (ahead_.empty()) return std::nullopt;
    console::Key key = ahead_.front();
    ahead_.pop_front();
    return key;
}

console::Key HeadlessServices::wait_key() {
    // Keys typed ahead go first, so the script is touched only once they are used up.
    if (!ahead_.empty()) return *poll_key();
    if (script_.empty()) throw ScriptExhausted();
    console::Key key = script_.front();
    script_.pop_front();
    return key;
}

std::unique_ptr<console::InputFile> HeadlessServices::open_input(std::string_view name) {
    opened_files.emplace_back(name);
    // The callback runs before the file is opened, so a test can still change the file; the name
    // is recorded even if opening fails.
    if (on_open) on_open(name);
    return dos::open_dos_file(directory_, name, "test");
}

void HeadlessServices::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    dos::replace_dos_file(directory_, name, bytes, "test");
}

void HeadlessServices::run_program(std::string_view name) {
    throw HandedOver(std::string(name));
}

console::TimeOfDay HeadlessServices::time_of_day() {
    if (on_clock_read) on_clock_read(clock);
    return clock;
}

void HeadlessServices::set_time_of_day(const console::TimeOfDay& time) {
    clock = time;
}

void HeadlessPc::set_video_mode(console::VideoMode mode) {
    mode_ = mode;
    // The graphics memory is cleared on every call, even when the mode stays the same.
    video_.fill(0);
}

}  // namespace test_support
