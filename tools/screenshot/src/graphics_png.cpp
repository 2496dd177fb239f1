/*
 * Builds a PNG image in memory from the graphics screen's video memory. graphics_png starts with
 * the signature and appends the chunks in the order the format requires: header, palette, pixel
 * data, end mark. One helper frames every chunk with its length and checksum. The pixel lines are
 * gathered first and then wrapped as a zlib stream, which PNG requires.
 */
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/palette.hpp"
#include "screenshot/pictures.hpp"

namespace screenshot {
namespace {

// The table is built on the first call and kept. The complement on entry undoes the one on return,
// so passing an earlier result as crc continues that checksum over further bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG and the zlib trailer both require: 320 becomes 00 00 01 40.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers type and data but not the
    // length.
    std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

/// A zlib stream of stored (uncompressed) deflate blocks: the picture is
/// small, and a stored stream needs no compressor.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    // Tested at the end so that empty data still yields one final block, of length zero.
    do {
        const std::size_t size = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // Adler-32 over the unwrapped data; reducing at each step keeps both sums within 16 bits, so
    // they pack into one word.
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::vector<std::uint8_t> graphics_png(console::ConstVideoMemory memory) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, console::video::width);
    put32(ihdr, console::video::height);
    ihdr.insert(ihdr.end(), {2, 3, 0, 0, 0});  // 2 bits a pixel, palette, no interlace
    chunk(png, "IHDR", ihdr);
    std::vector<std::uint8_t> palette;
    // A pixel's two bits index this table, so the entries must follow the colour numbers.
    for (int colour = 0; colour < 4; ++colour) {
        console::Rgb rgb = console::video::palette_colour(colour);
        palette.insert(palette.end(), {rgb.r, rgb.g, rgb.b});
    }
    chunk(png, "PLTE", palette);
    // The video memory's lines hold four pixels a byte, leftmost in the
    // high bits: exactly a PNG line of two-bit pixels.
    std::vector<std::uint8_t> lines;
    for (int y = 0; y < console::video::height; ++y) {
        lines.push_back(0);  // filter: none
        // Looked up for each line, so the copy does not rely on lines being adjacent in video
        // memory.
        const std::size_t start = console::video::byte_offset(0, y);
        lines.insert(lines.end(), memory.begin() + static_cast<std::ptrdiff_t>(start),
                     memory.begin() + static_cast<std::ptrdiff_t>(start + console::video::bytes_per_line));
    }
    chunk(png, "IDAT", zlib_stored(lines));
    chunk(png, "IEND", {});
    return png;
}

}  // namespace screenshot
