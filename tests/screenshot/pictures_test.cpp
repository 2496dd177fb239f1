// The documentation's pictures: a text screen as SVG, the graphics screen
// as a PNG that any reader decodes to the video memory's pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "screenshot/pictures.hpp"

namespace {

TEST(ScreenSvg, DrawsCellsCharactersAndTheBlinkLegendOnlyWhenSomethingBlinks) {
    console::Screen screen;
    screen.set_cell(1, 1, console::Cell{'A', 14, 1, false});
    // Column 2 stays blank between two cells of the same colours. The expected text element still
    // joins both characters and gives each its own x, 0 and 20, with the "<" escaped for XML.
    screen.set_cell(1, 3, console::Cell{'<', 14, 1, false});
    // Rows and columns count from 1 and a cell is 10 by 20 units: column 80 starts at 790, and row
    // 2 has its baseline at 20 + 15 = 35.
    screen.set_cell(2, 80, console::Cell{0xC9, 15, 4, false});  // a box corner in code page 437
    std::string svg = screenshot::screen_svg(screen, "test");
    // Yellow on blue at the first cells, the corner as Unicode on its cell.
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"#0000aa\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<text x=\"0 20\" y=\"15\" fill=\"#ffff55\">A&lt;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"790\" y=\"35\" fill=\"#ffffff\">\u2554</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("blinks"), std::string::npos);
    EXPECT_EQ(svg, screenshot::screen_svg(screen, "test")) << "the same screen gives the same bytes";

    screen.set_cell(5, 10, console::Cell{'*', 15, 0, true});
    svg = screenshot::screen_svg(screen, "test");
    EXPECT_NE(svg.find("class=\"blink\">*</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(svg.find("blinks"), std::string::npos);
}

// The CRC-32 that PNG uses, worked out bit by bit. Subtracting the low bit from zero gives a mask
// of all ones or all zeros, so the polynomial is applied only when a 1 is shifted out. Empty input
// gives 0.
std::uint32_t bitwise_crc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// Reads four bytes, highest first, as PNG and the Adler-32 store them. The caller must make sure
// that at + 3 is inside the vector.
std::uint32_t be32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(GraphicsPng, DecodesToTheVideoMemorysPixels) {
    std::array<std::uint8_t, console::video_memory_size> memory{};
    // Without the i / 80 term the pattern would repeat every 256 bytes. With it, byte 0 is 0 but
    // byte 256 is 3, so data taken from the wrong place shows up.
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 37 + i / 80);
    std::vector<std::uint8_t> png = screenshot::graphics_png(memory);
    ASSERT_GT(png.size(), 8U);
    ASSERT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

    std::vector<std::uint8_t> idat;
    std::vector<std::uint8_t> palette;
    std::size_t at = 8;
    std::string last;
    // A chunk is length, type, data and CRC; without data that makes 12 bytes, the least that can
    // still follow.
    while (at + 12 <= png.size()) {
        const std::uint32_t size = be32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        ASSERT_LE(at + 12 + size, png.size());
        // The CRC covers the type and the data but not the length, hence the start at + 4 and the
        // size + 4.
        EXPECT_EQ(be32(png, at + 8 + size), bitwise_crc(png.data() + at + 4, size + 4)) << type;
        const auto* data = png.data() + at + 8;
        if (type == "IHDR") {
            EXPECT_EQ(be32(png, at + 8), 320U);
            EXPECT_EQ(be32(png, at + 12), 200U);
            EXPECT_EQ(data[8], 2);  // bits a pixel
            EXPECT_EQ(data[9], 3);  // palette
        }
        if (type == "PLTE") palette.assign(data, data + size);
        // Image data may be split over several chunks; joined in order they form one zlib stream.
        if (type == "IDAT") idat.insert(idat.end(), data, data + size);
        last = type;
        at += 12 + size;
    }
    EXPECT_EQ(last, "IEND");
    EXPECT_EQ(at, png.size());
    // Black, light cyan, light magenta, white.
    EXPECT_EQ(palette,
              (std::vector<std::uint8_t>{0, 0, 0, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0xFF}));

    // The zlib stream: header, stored blocks, Adler-32 of the lines.
    ASSERT_GE(idat.size(), 6U);
    // Zlib chooses its check bits so that the two header bytes, read as one big-endian number,
    // divide by 31.
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);
    std::vector<std::uint8_t> lines;
    std::size_t pos = 2;
    bool final_block = false;
    while (!final_block) {
        ASSERT_LT(pos + 5, idat.size());
        // Bit 0 marks the last block. The bits above it must be zero: type 0, stored, and the
        // padding up to the byte boundary.
        final_block = idat[pos] & 1;
        ASSERT_EQ(idat[pos] >> 1, 0) << "a stored block";
        const unsigned len = idat[pos + 1] | (idat[pos + 2] << 8);
        const unsigned nlen = idat[pos + 3] | (idat[pos + 4] << 8);
        ASSERT_EQ(len ^ 0xFFFFU, nlen);
        lines.insert(lines.end(), idat.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                     idat.begin() + static_cast<std::ptrdiff_t>(pos + 5 + len));
        pos += 5 + len;
    }
    ASSERT_EQ(pos + 4, idat.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : lines) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(be32(idat, pos), (b << 16) | a);

    // Each line is one filter byte and 320 / 4 = 80 bytes of pixels.
    ASSERT_EQ(lines.size(), 200U * 81U);
    for (int y = 0; y < 200; ++y) {
        const std::uint8_t* line = lines.data() + y * 81;
        ASSERT_EQ(line[0], 0) << "filter of line " << y;
        for (int x = 0; x < 320; ++x) {
            // Four pixels share a byte, the leftmost in the top bits. For x = 5 this takes line[2]
            // and shifts by 4.
            const int pixel = (line[1 + x / 4] >> (6 - 2 * (x % 4))) & 3;
            ASSERT_EQ(pixel, console::video::pixel(memory, x, y)) << x << "," << y;
        }
    }
}

}  // namespace
