// The machine's colours: the text screen's 16 colours in the standard VGA
// palette, and the graphics screen's four in the adapter's standard palette
// (black, light cyan, light magenta, white). Every backend and tool that
// shows a screen takes its colours from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::array<Rgb, 16> vga_palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

/// One of the 16 PC colours (0-15) in the standard VGA palette.
[[nodiscard]] constexpr Rgb vga_colour(int index) {
    return vga_palette[static_cast<std::size_t>(index & 15)];
}

namespace video {

/// The graphics screen's standard palette.
inline constexpr std::array<Rgb, 4> palette = {{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

/// One of the graphics screen's four colours (0-3).
[[nodiscard]] constexpr Rgb palette_colour(int colour) {
    return palette[static_cast<std::size_t>(colour & 3)];
}

}  // namespace video
}  // namespace console
