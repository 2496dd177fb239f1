// The graphics screen's video memory layout.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/video_memory.hpp"

namespace {

struct PixelCase {
    int x;
    int y;
    std::size_t index;
    int shift;
};

TEST(VideoMemory, PixelAddressing) {
    // Even scan lines from 0, odd ones from 8192, 80 bytes a line, the
    // leftmost of four pixels in the high bits.
    const PixelCase cases[] = {
        {0, 0, 0, 6},    {3, 0, 0, 0},         {4, 0, 1, 6},        {5, 2, 81, 4},
        {0, 1, 8192, 6}, {319, 199, 16191, 0}, {318, 198, 7999, 2},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE("pixel " + std::to_string(c.x) + "," + std::to_string(c.y));
        std::array<std::uint8_t, console::video_memory_size> memory{};
        memory.fill(0xFF);
        console::video::set_pixel(memory, c.x, c.y, 1);
        for (std::size_t i = 0; i < memory.size(); ++i) {
            std::uint8_t want = i == c.index ? static_cast<std::uint8_t>(~(2 << c.shift)) : 0xFF;
            if (memory[i] != want) {
                ADD_FAILURE() << "byte " << i << " is " << int(memory[i]) << ", expected " << int(want);
                break;
            }
        }
    }
}

}  // namespace
