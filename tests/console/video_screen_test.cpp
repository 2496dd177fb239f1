// The graphics screen's mode and video memory kept by every backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "console/video_screen.hpp"

namespace {

bool cleared(const console::VideoScreen& screen) {
    return std::ranges::all_of(screen.memory(), [](std::uint8_t byte) { return byte == 0; });
}

TEST(VideoScreen, StartsInTextModeWithClearedMemory) {
    const console::VideoScreen screen;
    EXPECT_EQ(screen.mode(), console::VideoMode::text);
    EXPECT_TRUE(cleared(screen));
}

TEST(VideoScreen, EverySetModeClearsTheMemory) {
    // From either mode to either mode, the same one included: the picture
    // drawn before is gone, not shown again in the new mode.
    struct Case {
        console::VideoMode from;
        console::VideoMode to;
    };
    using enum console::VideoMode;
    const Case cases[] = {{text, graphics}, {graphics, text}, {graphics, graphics}, {text, text}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
        console::VideoScreen screen;
        screen.set_mode(c.from);
        std::ranges::fill(screen.memory(), std::uint8_t{0xA5});
        screen.memory().back() = 0xFF;
        screen.set_mode(c.to);
        EXPECT_EQ(screen.mode(), c.to);
        EXPECT_TRUE(cleared(screen));
    }
}

TEST(VideoScreen, DrawingKeepsTheModeAndWritesTheMemoryInPlace) {
    console::VideoScreen screen;
    screen.set_mode(console::VideoMode::graphics);
    console::video::set_pixel(screen.memory(), 319, 199, 2);
    console::video::set_pixel(screen.memory(), 0, 0, 3);
    EXPECT_EQ(screen.mode(), console::VideoMode::graphics);
    const console::VideoScreen& shown = screen;
    EXPECT_EQ(console::video::pixel(shown.memory(), 319, 199), 2);
    EXPECT_EQ(console::video::pixel(shown.memory(), 0, 0), 3);
    EXPECT_EQ(shown.memory()[0], 0xC0);
}

}  // namespace
