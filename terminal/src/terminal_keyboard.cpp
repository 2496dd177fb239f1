// The terminal backend's keyboard: keys as the key decoder makes them of
// what the terminal sends.
#include <chrono>

#include "terminal/terminal_backend.hpp"

namespace terminal {

std::optional<console::Key> TerminalBackend::poll_key() {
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
void TerminalBackend::discard_waiting_keys() {
    keys_.clear();
}

console::Key TerminalBackend::wait_key() {
    while (keys_.empty()) pump(std::nullopt);
    console::Key key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace terminal
