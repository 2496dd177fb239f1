// What the terminal backend's roles share: the terminal session, reading
// what the terminal sends, and drawing a frame.
#include "terminal/terminal_backend.hpp"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "terminal/graphics.hpp"
#include "terminal/layout.hpp"

namespace terminal {
namespace {

constexpr std::uint8_t break_key = 3;     // Ctrl-C
constexpr std::uint8_t suspend_key = 26;  // Ctrl-Z

}  // namespace

TerminalBackend::TerminalBackend(std::string program_name, TerminalCapabilities capabilities,
                                 console::KeyStyle style)
    : program_(std::move(program_name)),
      // Mouse reports only where the terminal is known to send them as the
      // key decoder reads them.
      mouse_(style == console::KeyStyle::modern && !capabilities.modes.mouse_on.empty()),
      session_(capabilities.modes, mouse_),
      capabilities_(std::move(capabilities)),
      renderer_(capabilities_),
      size_(session_.size()) {
    decoder_.decode_mouse(mouse_);
    session_.set_cursor_reset(capabilities_.cursor_shapes.reset);
}

void TerminalBackend::draw() {
    Frame frame =
        mode_ == console::VideoMode::text
            ? compose_text(shown_screen_, size_.rows, size_.cols)
            : graphics::compose_graphics(shown_video_, size_.rows, size_.cols, capabilities_.picture);
    std::string bytes = renderer_.render(frame);
    if (!bytes.empty()) session_.write(bytes);
    drawn_ = true;
}

void TerminalBackend::handle_events() {
    TerminalSession::Events events = session_.take_events();
    if (events.resized) size_ = session_.size();
    if (events.resized || events.redraw) {
        // After a resize or a suspension the terminal's content is unknown.
        renderer_.invalidate();
        if (drawn_) draw();
    }
}

void TerminalBackend::accept(console::Key key) {
    if (key.is_click()) {
        // A click counts on a cell of the text screen, whose rows and
        // columns it gets; elsewhere (the border, the graphics screen, a
        // terminal that does not ask for the mouse) it is nothing.
        const Placement place = place_screen(size_.rows, size_.cols);
        const int row = key.row - place.top;
        const int column = key.column - place.left;
        if (!mouse_ || !place.fits || mode_ != console::VideoMode::text || row < 1 ||
            row > console::screen_rows || column < 1 || column > console::screen_columns)
            return;
        keys_.push_back(
            console::Key::click(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column)));
        return;
    }
    if (key == console::Key::normal(break_key)) session_.end_by_break();
    if (key == console::Key::normal(suspend_key)) {
        session_.suspend();
        return;  // the redraw event follows
    }
    keys_.push_back(key);
}

void TerminalBackend::pump(std::optional<std::chrono::milliseconds> timeout, bool until_key) {
    using clock = std::chrono::steady_clock;
    auto remaining_ms = [](clock::time_point until) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - clock::now()).count();
        return static_cast<int>(std::max<long long>(0, left));
    };
    std::optional<clock::time_point> until;
    if (timeout) until = clock::now() + *timeout;
    const std::size_t keys_before = keys_.size();
    for (;;) {
        handle_events();
        int wait_ms = until ? remaining_ms(*until) : -1;
        if (decoder_.pending() && last_input_) {
            int escape_ms = remaining_ms(*last_input_ + decoder_.timeout_after());
            wait_ms = wait_ms < 0 ? escape_ms : std::min(wait_ms, escape_ms);
        }
        // select rather than poll: poll does not serve terminal devices everywhere.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(session_.input_fd(), &readable);
        FD_SET(session_.wake_fd(), &readable);
        timeval tv{wait_ms / 1000, static_cast<decltype(tv.tv_usec)>((wait_ms % 1000) * 1000)};
        int ready = ::select(std::max(session_.input_fd(), session_.wake_fd()) + 1, &readable, nullptr,
                             nullptr,
                             wait_ms < 0 ? nullptr : &tv);
        if (ready > 0 && FD_ISSET(session_.input_fd(), &readable)) {
            unsigned char buffer[4096];
            ssize_t n = ::read(session_.input_fd(), buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                session_.end_by_hangup();
            }
            for (ssize_t i = 0; i < n; ++i) decoder_.add(buffer[i]);
            if (n > 0) last_input_ = clock::now();
        }
        if (decoder_.pending() && last_input_ && clock::now() >= *last_input_ + decoder_.timeout_after())
            decoder_.timeout();
        while (auto key = decoder_.next()) accept(*key);
        handle_events();
        if (!until && !keys_.empty()) return;
        if (until && clock::now() >= *until) return;
        if (until_key && keys_.size() > keys_before) return;
    }
}

}  // namespace terminal
