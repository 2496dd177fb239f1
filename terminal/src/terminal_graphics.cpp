// The terminal backend's graphics screen: the screen mode and the video
// memory the display shows in graphics mode.
#include "terminal/terminal_backend.hpp"

namespace terminal {

void TerminalBackend::set_video_mode(console::VideoMode mode) {
    // The new mode reaches the terminal with the next frame, together with
    // what the program draws in it, so that the screen never flashes blank
    // between the old picture and the new one.
    graphics_.set_mode(mode);
    mode_changed_ = true;
    shown_version_.reset();
}

}  // namespace terminal
