// The graphics screen's video memory layout and its picture on a terminal.
#include "terminal/graphics.hpp"

#include <array>

#include <gtest/gtest.h>

namespace {

namespace g = terminal::graphics;

TEST(GraphicsMemory, PixelsLieWhereThePcKeepsThem) {
    struct Case {
        int x, y;
        std::size_t offset;
        int shift;
    };
    // A byte holds four pixels, the leftmost in the top two bits, so the shift runs 6, 4, 2, 0.
    // Even rows start at row / 2 * 80 and odd rows do the same from 8192 on: (319, 199) is 8192 +
    // 99 * 80 + 319 / 4, with shift 0 as the last of its four.
    const Case cases[] = {
        {0, 0, 0, 6},
        {1, 0, 0, 4},
        {3, 0, 0, 0},
        {4, 0, 1, 6},
        {0, 1, 8192, 6},
        {0, 2, 80, 6},
        {0, 3, 8192 + 80, 6},
        {319, 0, 79, 0},
        {319, 198, 99 * 80 + 79, 0},
        {319, 199, 8192 + 99 * 80 + 79, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g::byte_offset(c.x, c.y), c.offset) << c.x << "," << c.y;
        EXPECT_EQ(g::bit_shift(c.x), c.shift) << c.x;
    }
}

TEST(GraphicsMemory, SetPixelChangesOnlyItsTwoBits) {
    std::array<std::uint8_t, console::video_memory_size> memory{};
    g::set_pixel(memory, 0, 0, 3);
    EXPECT_EQ(memory[0], 0xC0);
    g::set_pixel(memory, 3, 0, 1);
    EXPECT_EQ(memory[0], 0xC1);
    // Overwrites a 3 with a 2: the old bits have to be cleared first, as OR alone would leave
    // 0xC1.
    g::set_pixel(memory, 0, 0, 2);
    EXPECT_EQ(memory[0], 0x81);
    // Row 1 starts at 8192 and x = 5 is the second pixel of the next byte, shift 4: 7 is cut to 3,
    // and 3 << 4 is 0x30.
    g::set_pixel(memory, 5, 1, 7);  // only the low two bits count
    EXPECT_EQ(memory[8193], 0x30);
    EXPECT_EQ(g::pixel(memory, 0, 0), 2);
    EXPECT_EQ(g::pixel(memory, 3, 0), 1);
    EXPECT_EQ(g::pixel(memory, 5, 1), 3);
    EXPECT_EQ(g::pixel(memory, 4, 1), 0);

    // Writes outside the picture are dropped. Unchecked, x = 320 in row 0 would fall on byte 80,
    // the start of row 2, so the whole memory is compared and not just one byte.
    auto before = memory;
    g::set_pixel(memory, -1, 0, 3);
    g::set_pixel(memory, 320, 0, 3);
    g::set_pixel(memory, 0, 200, 3);
    EXPECT_EQ(memory, before);
    EXPECT_EQ(g::pixel(memory, 320, 0), 0);
}

/// Four vertical bands of the four colours.
std::array<std::uint8_t, console::video_memory_size> bands() {
    std::array<std::uint8_t, console::video_memory_size> memory{};
    for (int y = 0; y < g::height; ++y) {
        // 320 pixels in bands of 80 give x / 80 = 0 to 3, each band 20 cells wide on an 80-column
        // terminal.
        for (int x = 0; x < g::width; ++x) g::set_pixel(memory, x, y, x / 80);
    }
    return memory;
}

TEST(GraphicsPicture, FillsAn80By25TerminalInHalfBlocks) {
    auto memory = bands();
    // The lower half of the picture white, for the half blocks.
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 80; ++x) g::set_pixel(memory, x, y, 3);
    }
    terminal::Frame frame = g::compose_graphics(memory, 25, 80);
    const terminal::Rgb black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, magenta{0xFF, 0x55, 0xFF},
        white{0xFF, 0xFF, 0xFF};
    EXPECT_EQ(frame.at(0, 0).pen.bg, black);
    // A cell is 4 pixels wide here: column 25 starts at x = 100 in band 1, and column 45 at x =
    // 180 in band 2.
    EXPECT_EQ(frame.at(0, 25).pen.bg, cyan);
    EXPECT_EQ(frame.at(0, 45).pen.bg, magenta);
    EXPECT_EQ(frame.at(24, 79).pen.bg, white);
    EXPECT_EQ(frame.at(24, 0).pen.bg, white);
    EXPECT_FALSE(frame.cursor.visible);
    // Each cell is two rows of 4 x 4 pixels: in row 12 pixel rows 96-99
    // (black) over 100-103 (white); row 11 is black, row 13 white.
    EXPECT_EQ(frame.at(12, 0).ch, U'\u2580');
    // U+2580 paints its upper half in the foreground and leaves the lower half to the background,
    // so black over white is this pen and not the reverse.
    EXPECT_EQ(frame.at(12, 0).pen.fg, black);
    EXPECT_EQ(frame.at(12, 0).pen.bg, white);
    // A cell of one colour is a blank that shows its background only, which is why no foreground
    // is checked.
    EXPECT_EQ(frame.at(11, 0).ch, U' ');
    EXPECT_EQ(frame.at(11, 0).pen.bg, black);
    EXPECT_EQ(frame.at(13, 0).ch, U' ');
    EXPECT_EQ(frame.at(13, 0).pen.bg, white);
}

TEST(GraphicsPicture, HalfBlocksShowTwoPixelRowsInACell) {
    std::array<std::uint8_t, console::video_memory_size> memory{};
    for (int x = 0; x < g::width; ++x) {
        // Pixel rows 0-3 are just the upper half of the first cell row, whose lower half stays
        // black.
        for (int y = 0; y < 4; ++y) g::set_pixel(memory, x, y, 1);
    }
    terminal::Frame frame = g::compose_graphics(memory, 25, 80);
    EXPECT_EQ(frame.at(0, 10).ch, U'\u2580');
    EXPECT_EQ(frame.at(0, 10).pen.fg, (terminal::Rgb{0x55, 0xFF, 0xFF}));
    EXPECT_EQ(frame.at(0, 10).pen.bg, (terminal::Rgb{0, 0, 0}));
}

TEST(GraphicsPicture, ScalesToTheLargestAreaOfTheScreensShape) {
    std::array<std::uint8_t, console::video_memory_size> memory{};
    // Each byte is four pixels of colour 3, so a cell that is not white can only be border.
    memory.fill(0xFF);  // all white
    struct Case {
        int rows, cols;
        int top, left, height, width;  // the picture's cells
    };
    // The picture keeps 80 columns to 25 rows and is centred. 30 rows allow 30 * 80 / 25 = 96
    // columns, leaving 2 on the left; 90 columns allow 28 whole rows, leaving 6 above.
    const Case cases[] = {
        {25, 80, 0, 0, 25, 80},
        {50, 160, 0, 0, 50, 160},
        {30, 100, 0, 2, 30, 96},
        {40, 90, 6, 0, 28, 90},
    };
    const terminal::Rgb white{0xFF, 0xFF, 0xFF};
    for (const Case& c : cases) {
        terminal::Frame frame = g::compose_graphics(memory, c.rows, c.cols);
        for (int row = 0; row < c.rows; ++row) {
            for (int col = 0; col < c.cols; ++col) {
                bool inside =
                    row >= c.top && row < c.top + c.height && col >= c.left && col < c.left + c.width;
                // Compared both ways: white outside the area fails just as a border cell inside it
                // does, so a picture too large, too small or shifted is caught.
                ASSERT_EQ(frame.at(row, col).pen.bg == white, inside)
                    << c.rows << "x" << c.cols << " at " << row << "," << col;
            }
        }
    }
}

}  // namespace
