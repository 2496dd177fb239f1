// A picture of RGB pixels saved as a PNG file, for tests that leave what a
// screen looked like in their output for a person to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct RgbImage {
    RgbImage(int width_, int height_)
        : width(width_), height(height_), pixels(std::size_t(width_ * height_)) {}
    int width;
    int height;
    std::vector<std::uint32_t> pixels;  ///< 0xRRGGBB, row by row from the top left
    [[nodiscard]] std::uint32_t& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
};

/// The PNG file's bytes: 8-bit RGB, the image data in stored (uncompressed)
/// deflate blocks.
[[nodiscard]] std::string png_bytes(const RgbImage& image);

/// Writes the PNG file, creating its directory; false when that fails.
bool save_png(const RgbImage& image, const std::filesystem::path& path);

}  // namespace test_support
