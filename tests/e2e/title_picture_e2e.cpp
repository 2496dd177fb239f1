// The shipped title picture as an 80 x 25 terminal shows it: the welcome
// program's screen read back from the terminal emulator, each cell as its
// 2 x 2 block elements, saved as a 160 x 50 PNG in the test's output
// directory (test_output/title_picture_80x25.png) for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "diskette_copy.hpp"
#include "png_image.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
using test_support::RgbImage;

/// The four colours of the graphics screen: black, light cyan, light magenta, white.
const std::set<std::uint32_t> picture_colours = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

/// Which of a cell's four quarters (upper left, upper right, lower left,
/// lower right) a block element draws in the foreground colour; nullopt for
/// a character that is no block element.
std::optional<std::array<bool, 4>> quarters(char32_t ch) {
    switch (ch) {
        case U' ':
            return std::array{false, false, false, false};
        case U'\u2588':
            return std::array{true, true, true, true};
        case U'\u2580':
            return std::array{true, true, false, false};
        case U'\u2584':
            return std::array{false, false, true, true};
        case U'\u258C':
            return std::array{true, false, true, false};
        case U'\u2590':
            return std::array{false, true, false, true};
        case U'\u2596':
            return std::array{false, false, true, false};
        case U'\u2597':
            return std::array{false, false, false, true};
        case U'\u2598':
            return std::array{true, false, false, false};
        case U'\u2599':
            return std::array{true, false, true, true};
        case U'\u259A':
            return std::array{true, false, false, true};
        case U'\u259B':
            return std::array{true, true, true, false};
        case U'\u259C':
            return std::array{true, true, false, true};
        case U'\u259D':
            return std::array{false, true, false, false};
        case U'\u259E':
            return std::array{false, true, true, false};
        case U'\u259F':
            return std::array{false, true, true, true};
        default:
            return std::nullopt;
    }
}

bool shows_picture(const PtyProgram& p) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const char32_t ch = p.cell(row, column).ch;
            if (ch != U' ' && quarters(ch)) return true;
        }
    }
    return false;
}

/// The welcome program's title picture on an 80 x 25 terminal with 24-bit
/// colour and UTF-8, read back as 160 x 50 pixels and saved as a PNG in the
/// test's output directory.
RgbImage capture_title_picture() {
    RgbImage image(160, 50);
    const test_support::DisketteCopy disk({"welcome", "menu"});
    EXPECT_TRUE(disk.programs_built());
    if (!disk.programs_built()) return image;
    test_support::PtyOptions options = disk.options();
    options.env.emplace_back("COLORTERM", "truecolor");
    options.env.emplace_back("LANG", "C.UTF-8");
    options.env.emplace_back("LC_ALL", "C.UTF-8");
    options.env.emplace_back("DATALITH_GRAPHICS", "blocks");
    PtyProgram p(disk.path() / "welcome", options);
    EXPECT_TRUE(p.wait_until([&] { return shows_picture(p); })) << p.screen_text();
    p.settle();
    EXPECT_TRUE(shows_picture(p)) << "the picture was gone before it was read";

    std::ostringstream strangers;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const test_support::TermCellView cell = p.cell(row, column);
            const auto drawn = quarters(cell.ch);
            if (!drawn) {
                strangers << " U+" << std::hex << static_cast<std::uint32_t>(cell.ch) << std::dec << " at "
                          << row << "," << column;
                continue;
            }
            std::uint32_t fg = cell.fg.is_default ? 0xFFFFFF : cell.fg.rgb();
            std::uint32_t bg = cell.bg.is_default ? 0x000000 : cell.bg.rgb();
            if (cell.reverse) std::swap(fg, bg);
            for (int q = 0; q < 4; ++q) {
                image.at(2 * (column - 1) + q % 2, 2 * (row - 1) + q / 2) =
                    (*drawn)[static_cast<std::size_t>(q)] ? fg : bg;
            }
        }
    }
    EXPECT_EQ(strangers.str(), "") << "cells that are no block elements";
    const fs::path png = fs::current_path() / "test_output" / "title_picture_80x25.png";
    EXPECT_TRUE(test_support::save_png(image, png)) << png;
    ::testing::Test::RecordProperty("screen", png.string());
    return image;
}

TEST(TitlePictureE2E, TerminalScreenAt80x25IsSavedAsAPicture) {
    const RgbImage image = capture_title_picture();
    // The picture fills the screen: its frame stands in the corners.
    EXPECT_NE(image.pixels.front(), 0x000000U);
    EXPECT_NE(image.pixels.back(), 0x000000U);
}

// Each sub-cell shows one of the picture's colours, never a blend of them.
TEST(TitlePictureE2E, TerminalScreenAt80x25UsesOnlyThePicturesFourColours) {
    const RgbImage image = capture_title_picture();
    std::map<std::uint32_t, int> used;
    for (std::uint32_t colour : image.pixels) ++used[colour];
    for (const auto& [colour, count] : used) {
        EXPECT_EQ(picture_colours.count(colour), 1U)
            << std::hex << "colour " << colour << std::dec << " in " << count << " pixels";
    }
}

}  // namespace
