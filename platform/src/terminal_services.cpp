#include "platform/terminal_services.hpp"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "console/fatal.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_programs.hpp"
#include "platform/graphics.hpp"
#include "platform/layout.hpp"

namespace platform {
namespace {

constexpr std::uint8_t break_key = 3;     // Ctrl-C
constexpr std::uint8_t suspend_key = 26;  // Ctrl-Z
/// A program that reads the clock in a loop gets a short rest on each read.
constexpr std::chrono::milliseconds clock_rest{5};

std::filesystem::path current_directory() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : dir;
}

/// A file whose every read first shows what the program wrote meanwhile.
class PresentingInputFile final : public console::InputFile {
public:
    PresentingInputFile(std::unique_ptr<console::InputFile> file, TerminalServices& services)
        : file_(std::move(file)), services_(services) {}

    std::size_t read(std::span<char> buffer) override {
        services_.refresh();
        return file_->read(buffer);
    }
    [[nodiscard]] const std::string& name() const override { return file_->name(); }

private:
    std::unique_ptr<console::InputFile> file_;
    TerminalServices& services_;
};

}  // namespace

TerminalServices::TerminalServices(std::string program_name)
    : program_(std::move(program_name)),
      capabilities_(detect_capabilities()),
      renderer_(capabilities_.colour_mode),
      size_(session_.size()) {}

void TerminalServices::draw() {
    Frame frame = mode_ == console::VideoMode::text
                      ? compose_text(shown_screen_, size_.rows, size_.cols)
                      : graphics::compose_graphics(shown_video_, size_.rows, size_.cols);
    std::string bytes = renderer_.render(frame);
    if (!bytes.empty()) session_.write(bytes);
    drawn_ = true;
}

void TerminalServices::handle_events() {
    TerminalSession::Events events = session_.take_events();
    if (events.resized) size_ = session_.size();
    if (events.resized || events.redraw) {
        // After a resize or a suspension the terminal's content is unknown.
        renderer_.invalidate();
        if (drawn_) draw();
    }
}

void TerminalServices::refresh() {
    if (mode_ == console::VideoMode::graphics) {
        show_video_memory();
    } else if (screen_source_ != nullptr) {
        present(*screen_source_);
    }
}

void TerminalServices::present(const console::Screen& screen) {
    screen_source_ = &screen;
    pump(std::chrono::milliseconds{0});
    if (mode_ == console::VideoMode::graphics) {
        show_video_memory();
        return;
    }
    if (drawn_ && !mode_changed_ && shown_version_ == screen.version()) return;
    shown_screen_ = screen;
    shown_version_ = screen.version();
    mode_changed_ = false;
    draw();
}

void TerminalServices::show_video_memory() {
    if (mode_ != console::VideoMode::graphics) return;
    if (drawn_ && !mode_changed_ && shown_video_ == video_) return;
    shown_video_ = video_;
    mode_changed_ = false;
    draw();
}

void TerminalServices::set_video_mode(console::VideoMode mode) {
    // The new mode reaches the terminal with the next frame, together with
    // what the program draws in it, so that the screen never flashes blank
    // between the old picture and the new one.
    mode_ = mode;
    video_.fill(0);
    mode_changed_ = true;
    shown_version_.reset();
}

void TerminalServices::accept(console::Key key) {
    if (key == console::Key::normal(break_key)) session_.end_by_break();
    if (key == console::Key::normal(suspend_key)) {
        session_.suspend();
        return;  // the redraw event follows
    }
    keys_.push_back(key);
}

void TerminalServices::pump(std::optional<std::chrono::milliseconds> timeout) {
    using clock = std::chrono::steady_clock;
    auto remaining_ms = [](clock::time_point until) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - clock::now()).count();
        return static_cast<int>(std::max<long long>(0, left));
    };
    std::optional<clock::time_point> until;
    if (timeout) until = clock::now() + *timeout;
    for (;;) {
        handle_events();
        int wait_ms = until ? remaining_ms(*until) : -1;
        if (decoder_.pending() && escape_deadline_) {
            int escape_ms = remaining_ms(*escape_deadline_);
            wait_ms = wait_ms < 0 ? escape_ms : std::min(wait_ms, escape_ms);
        }
        // select rather than poll: poll does not serve terminal devices everywhere.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(session_.tty(), &readable);
        FD_SET(session_.wake_fd(), &readable);
        timeval tv{wait_ms / 1000, static_cast<decltype(tv.tv_usec)>((wait_ms % 1000) * 1000)};
        int ready = ::select(std::max(session_.tty(), session_.wake_fd()) + 1, &readable, nullptr, nullptr,
                             wait_ms < 0 ? nullptr : &tv);
        if (ready > 0 && FD_ISSET(session_.tty(), &readable)) {
            unsigned char buffer[4096];
            ssize_t n = ::read(session_.tty(), buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                session_.end_by_hangup();
            }
            for (ssize_t i = 0; i < n; ++i) decoder_.add(buffer[i]);
            if (n > 0) escape_deadline_ = clock::now() + KeyDecoder::escape_timeout;
        }
        if (decoder_.pending() && escape_deadline_ && clock::now() >= *escape_deadline_) decoder_.timeout();
        while (auto key = decoder_.next()) accept(*key);
        handle_events();
        if (!until && !keys_.empty()) return;
        if (until && clock::now() >= *until) return;
    }
}

std::optional<console::Key> TerminalServices::poll_key() {
    refresh();
    if (keys_.empty()) pump(std::chrono::milliseconds{0});
    if (keys_.empty()) return std::nullopt;
    console::Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// present() reads everything typed up to the frame it draws, so the queue
// holds the keys typed before the user could see the screen. Reading the
// terminal again here would also throw away a key pressed in the moment
// after the frame arrived, when the user had already read it.
void TerminalServices::discard_waiting_keys() { keys_.clear(); }

console::Key TerminalServices::wait_key() {
    refresh();
    while (keys_.empty()) pump(std::nullopt);
    console::Key key = keys_.front();
    keys_.pop_front();
    return key;
}

std::unique_ptr<console::InputFile> TerminalServices::open_input(std::string_view name) {
    refresh();
    pump(std::chrono::milliseconds{0});
    return std::make_unique<PresentingInputFile>(open_dos_file(current_directory(), name, program_), *this);
}

void TerminalServices::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    refresh();
    pump(std::chrono::milliseconds{0});
    replace_dos_file(current_directory(), name, bytes, program_);
}

void TerminalServices::run_program(std::string_view name) {
    refresh();
    std::string place = "in " + program_ + " starting " + std::string(name);
    std::optional<std::filesystem::path> program = find_program(name, program_directories());
    if (!program) console::fatal(console::message::file_not_found, place);
    // Only a program of ours draws over the picture that this one leaves.
    session_.release_for_handover(is_own_program(*program));
    exec_program(*program);
    // Still here: the file could not be run.
    session_.reacquire();
    renderer_.invalidate();
    draw();
    console::fatal(console::message::file_not_found, place);
}

console::TimeOfDay TerminalServices::time_of_day() {
    refresh();
    // Programs wait for a moment by reading the clock in a loop; the rest
    // keeps that from spinning a processor, and the keyboard and resizes
    // are served meanwhile.
    pump(clock_rest);
    return clock_.now();
}

void TerminalServices::set_time_of_day(const console::TimeOfDay& time) {
    clock_.set(time);
}

}  // namespace platform
