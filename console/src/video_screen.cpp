/*
 * Setting a mode, even the current one, zeroes the memory.
 */
#include "console/video_screen.hpp"

namespace console {

void VideoScreen::set_mode(VideoMode mode) {
    mode_ = mode;
    memory_.fill(0);
}

}  // namespace console
