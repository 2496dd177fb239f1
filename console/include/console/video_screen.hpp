// The graphics screen as every backend keeps it: the screen mode and the
// 320 x 200 four-colour screen's video memory (layout in
// console/video_memory.hpp). Setting a mode, either one, clears the video
// memory, as the PC's mode switch does. A backend serving the GraphicsMemory
// role holds one and adds only how and when it shows the picture.
#pragma once

#include <array>
#include <cstdint>

#include "console/roles.hpp"
#include "console/video_memory.hpp"

namespace console {

class VideoScreen {
public:
    /// Switches to `mode` and clears the video memory (also when the mode
    /// stays the same).
    void set_mode(VideoMode mode);
    [[nodiscard]] VideoMode mode() const { return mode_; }
    [[nodiscard]] VideoMemory memory() { return memory_; }
    [[nodiscard]] ConstVideoMemory memory() const { return memory_; }

private:
    VideoMode mode_ = VideoMode::text;
    std::array<std::uint8_t, video_memory_size> memory_{};
};

}  // namespace console
