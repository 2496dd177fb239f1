#include "web/browser_backend.hpp"

#include <utility>

#include "console/code_page.hpp"
#include "console/fatal.hpp"
#include "dos/dos_files.hpp"
#include "web/page.hpp"
#include "web/program_table.hpp"

namespace web {
namespace {

/// A program that reads the clock in a loop rests this long on each read.
constexpr int clock_rest_ms = 5;

/// A file whose reads let the browser draw and serve its page meanwhile.
class BrowserInputFile final : public console::InputFile {
public:
    explicit BrowserInputFile(std::unique_ptr<console::InputFile> file) : file_(std::move(file)) {}

    std::size_t read(std::span<char> buffer) override {
        page::rest_if_due();
        return file_->read(buffer);
    }
    [[nodiscard]] const std::string& name() const override { return file_->name(); }

private:
    std::unique_ptr<console::InputFile> file_;
};

std::optional<console::Key> to_key(const page::PageKey& key) {
    if (key.click) {
        return console::Key::click(static_cast<std::uint16_t>(key.value >> 8),
                                   static_cast<std::uint16_t>(key.value & 0xFF));
    }
    if (key.extended) return console::Key::extended(static_cast<std::uint8_t>(key.value));
    std::optional<std::uint8_t> code = console::unicode_to_cp437(static_cast<char32_t>(key.value));
    if (!code) return std::nullopt;
    return console::Key::normal(*code);
}

}  // namespace

BrowserBackend::BrowserBackend(std::string program_name) : program_(std::move(program_name)) {}

void BrowserBackend::present(const console::Screen& screen) {
    if (graphics_.mode() == console::VideoMode::graphics) {
        page::show_graphics(graphics_.memory());
    } else {
        page::show_text(screen);
    }
}

std::optional<console::Key> BrowserBackend::poll_key() {
    // A program that polls in a loop must not keep the page from running.
    page::rest_if_due();
    page::PageKey key;
    while (page::take_key(key)) {
        if (std::optional<console::Key> pc_key = to_key(key)) return pc_key;
    }
    return std::nullopt;
}

console::Key BrowserBackend::wait_key() {
    for (;;) {
        page::PageKey key;
        while (page::take_key(key)) {
            if (std::optional<console::Key> pc_key = to_key(key)) return *pc_key;
        }
        page::await_key();
    }
}

// The page reads keys only while the program waits or rests, and the frame
// is drawn before that: every key waiting now was typed before the user
// could see the screen.
void BrowserBackend::discard_waiting_keys() {
    page::drop_keys();
}

std::unique_ptr<console::InputFile> BrowserBackend::open_input(std::string_view name) {
    page::rest_if_due();
    return std::make_unique<BrowserInputFile>(dos::open_dos_file(directory_, name, program_));
}

void BrowserBackend::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    dos::replace_dos_file(directory_, name, bytes, program_);
    page::store_file(name, bytes);
}

void BrowserBackend::run_program(std::string_view name) {
    const ProgramEntry* entry = find_program_entry(name);
    if (entry == nullptr) {
        console::fatal(console::message::file_not_found, "in " + program_ + " starting " + std::string(name));
    }
    throw HandOver{std::string(entry->name)};
}

console::TimeOfDay BrowserBackend::time_of_day() {
    // Programs wait for a moment by reading the clock in a loop; the rest
    // lets the browser draw and read keys meanwhile.
    page::rest(clock_rest_ms);
    return clock_.now();
}

void BrowserBackend::set_time_of_day(const console::TimeOfDay& time) {
    clock_.set(time);
}

void BrowserBackend::set_video_mode(console::VideoMode mode) {
    // As on the terminal, the new mode is drawn with the next frame.
    graphics_.set_mode(mode);
}

std::uint8_t BrowserBackend::equipment_byte() {
    // The page draws in colour: an 80-column colour adapter.
    return console::equipment::colour_80;
}

}  // namespace web
