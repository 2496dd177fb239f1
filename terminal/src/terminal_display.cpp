// The terminal backend's display: the text screen or the video memory as a
// frame on the terminal.
#include <algorithm>
#include <chrono>

#include "terminal/terminal_backend.hpp"

namespace terminal {

void TerminalBackend::present(const console::Screen& screen) {
    // What was typed up to this frame is read now: the key wait discards it.
    pump(std::chrono::milliseconds{0});
    if (graphics_.mode() == console::VideoMode::graphics) {
        show_video_memory();
        return;
    }
    if (drawn_ && !mode_changed_ && shown_version_ == screen.version()) return;
    shown_screen_ = screen;
    shown_version_ = screen.version();
    mode_changed_ = false;
    draw();
}

void TerminalBackend::show_video_memory() {
    const console::ConstVideoMemory memory = graphics_.memory();
    if (drawn_ && !mode_changed_ && std::ranges::equal(shown_video_, memory)) return;
    std::ranges::copy(memory, shown_video_.begin());
    mode_changed_ = false;
    draw();
}

}  // namespace terminal
