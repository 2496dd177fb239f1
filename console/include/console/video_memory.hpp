// The graphics screen's video memory: 320 x 200 pixels in four colours, even
// scan lines from offset 0, odd ones from 8192, 80 bytes a line, four pixels
// a byte with the leftmost in the high bits. Of the memory, 16384 bytes are
// visible. Everything that reads or writes the picture uses this layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace console {

/// Bytes of the graphics screen's video memory that are visible.
inline constexpr std::size_t video_memory_size = 16384;

using VideoMemory = std::span<std::uint8_t, video_memory_size>;
using ConstVideoMemory = std::span<const std::uint8_t, video_memory_size>;

namespace video {

inline constexpr int width = 320;
inline constexpr int height = 200;
inline constexpr std::size_t odd_lines_offset = 8192;
inline constexpr int bytes_per_line = 80;

/// Offset of the byte holding pixel (x, y).
[[nodiscard]] constexpr std::size_t byte_offset(int x, int y) {
    return static_cast<std::size_t>(y & 1) * odd_lines_offset +
           static_cast<std::size_t>((y >> 1) * bytes_per_line + (x >> 2));
}
/// Bit position of pixel x's two bits within its byte.
[[nodiscard]] constexpr int bit_shift(int x) {
    return 6 - 2 * (x & 3);
}
[[nodiscard]] constexpr bool on_screen(int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

/// Colour 0-3 of a pixel; pixels outside the screen read as 0.
[[nodiscard]] constexpr int pixel(ConstVideoMemory memory, int x, int y) {
    if (!on_screen(x, y)) return 0;
    return (memory[byte_offset(x, y)] >> bit_shift(x)) & 3;
}

/// Sets a pixel to colour 0-3 (higher bits ignored); outside the screen
/// nothing happens.
constexpr void set_pixel(VideoMemory memory, int x, int y, int colour) {
    if (!on_screen(x, y)) return;
    std::uint8_t& byte = memory[byte_offset(x, y)];
    const int shift = bit_shift(x);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

}  // namespace video

/// A memory image file, as the title picture is kept: the mark 0xFD, the
/// segment and offset the bytes were saved from and their count (little-
/// endian words), then the bytes.
namespace memory_image {

inline constexpr std::uint8_t mark = 0xFD;
inline constexpr std::size_t header_size = 7;
/// Where the graphics screen's video memory lies.
inline constexpr std::uint16_t video_segment = 0xB800;

/// The byte count a header states.
[[nodiscard]] constexpr std::size_t stated_length(std::span<const char, header_size> header) {
    return static_cast<std::uint8_t>(header[5]) |
           static_cast<std::size_t>(static_cast<std::uint8_t>(header[6])) << 8U;
}

[[nodiscard]] constexpr std::array<std::uint8_t, header_size> header(std::uint16_t segment,
                                                                     std::uint16_t offset,
                                                                     std::uint16_t length) {
    const auto low = [](std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFFU); };
    const auto high = [](std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8U); };
    return {mark, low(segment), high(segment), low(offset), high(offset), low(length), high(length)};
}

}  // namespace memory_image
}  // namespace console
