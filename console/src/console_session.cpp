#include "console/console_session.hpp"

#include <stdexcept>
#include <utility>

namespace console {
namespace {

/// A file whose every read first presents what the program wrote meanwhile.
class PresentingInputFile final : public InputFile {
public:
    PresentingInputFile(std::unique_ptr<InputFile> file, Console& console)
        : file_(std::move(file)), console_(console) {}

    std::size_t read(std::span<char> buffer) override {
        console_.sync();
        return file_->read(buffer);
    }
    [[nodiscard]] const std::string& name() const override { return file_->name(); }
    // Reads at an offset come from scans that present before them, and may
    // come from other threads: they do not present.
    [[nodiscard]] std::optional<std::uint64_t> size() const override { return file_->size(); }
    [[nodiscard]] std::optional<std::size_t> read_at(std::uint64_t offset,
                                                     std::span<char> buffer) const override {
        return file_->read_at(offset, buffer);
    }
    bool seek(std::uint64_t offset) override { return file_->seek(offset); }

private:
    std::unique_ptr<InputFile> file_;
    Console& console_;
};

}  // namespace

Console::Console(const Platform& platform, std::string program_name, KeyStyle style)
    : platform_(platform), program_name_(std::move(program_name)), style_(style) {}

template <class Role>
Role& Console::role(Role* role, std::string_view name) const {
    if (role == nullptr) {
        throw std::logic_error(program_name_ + " runs on a platform without " + std::string(name));
    }
    return *role;
}

void Console::sync() {
    if (screen_.version() != presented_version_ || video_mode() == VideoMode::graphics) present();
}

void Console::present() {
    // Without a display (a batch run) there is nobody to show the screen to.
    if (platform_.display != nullptr) platform_.display->present(screen_);
    presented_version_ = screen_.version();
}

std::optional<Key> Console::next_key(bool wait, bool clicks) {
    Keyboard& keyboard = role(platform_.keyboard, "a keyboard");
    for (;;) {
        sync();
        std::optional<Key> key;
        if (!held_.empty()) {
            key = held_.front();
            held_.pop_front();
        } else {
            key = wait ? std::optional<Key>(keyboard.wait_key()) : keyboard.poll_key();
        }
        if (!key || style_ != KeyStyle::modern) return key;
        const bool print_key = *key == Key::extended(scan_code::f12) || *key == Key::normal(key_code::ctrl_p);
        if (print_key && video_mode() == VideoMode::text) {
            print_screen();
        } else if (!key->is_click() || clicks) {
            return key;
        }
        if (!wait && held_.empty()) return std::nullopt;
    }
}

std::optional<Key> Console::poll_key() {
    return next_key(false, false);
}

Key Console::wait_key() {
    return *next_key(true, false);
}

Key Console::key_wait() {
    if (style_ == KeyStyle::modern) return *next_key(true, false);
    // The frame goes out first; what was typed before it could be seen is
    // discarded, what is typed after it is the key that ends the wait.
    sync();
    Keyboard& keyboard = role(platform_.keyboard, "a keyboard");
    keyboard.discard_waiting_keys();
    return keyboard.wait_key();
}

Key Console::key_wait_or_click() {
    if (style_ == KeyStyle::modern) return *next_key(true, true);
    return key_wait();
}

std::unique_ptr<InputFile> Console::open_input(std::string_view name) {
    sync();
    return std::make_unique<PresentingInputFile>(role(platform_.files, "files").open_input(name), *this);
}

void Console::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    sync();
    role(platform_.files, "files").replace_file(name, bytes);
}

void Console::run_program(std::string_view name) {
    sync();
    role(platform_.programs, "program hand-over").run_program(name);
    // A backend whose hand-over came back has broken its promise.
    throw std::logic_error("run_program returned");
}

TimeOfDay Console::time_of_day() {
    sync();
    return role(platform_.clock, "a clock").time_of_day();
}

void Console::rest(std::chrono::milliseconds longest) {
    sync();
    role(platform_.clock, "a clock").rest(longest);
}

void Console::set_time_of_day(const TimeOfDay& time) {
    sync();
    role(platform_.clock, "a clock").set_time_of_day(time);
}

void Console::set_video_mode(VideoMode mode) {
    role(platform_.graphics, "a graphics screen").set_video_mode(mode);
}

VideoMode Console::video_mode() const {
    // Without a graphics screen the screen is always text.
    return platform_.graphics == nullptr ? VideoMode::text : platform_.graphics->video_mode();
}

VideoMemory Console::video_memory() {
    return role(platform_.graphics, "a graphics screen").video_memory();
}

std::uint8_t Console::equipment_byte() {
    return role(platform_.equipment, "an equipment byte").equipment_byte();
}

}  // namespace console
