#include "guide_common/palette.hpp"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

using guide_common::Palette;
using guide_common::palette_from_flag;

/// The entries in declaration order, so whole palettes compare in one go.
std::array<int, 19> entries(const Palette& p) {
    return {p.black,        p.blue,       p.green,        p.cyan,          p.red,
            p.magenta,      p.brown,      p.white,        p.grey,          p.light_blue,
            p.light_green,  p.light_cyan, p.light_red,    p.light_magenta, p.yellow,
            p.bright_white, p.blink_red,  p.blink_yellow, p.blink_white};
}

constexpr std::array<int, 19> colour_column{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 30, 31};
constexpr std::array<int, 19> monochrome_column{15, 0,  0, 0, 0,  0,  0,  0,  0, 15,
                                                0,  15, 0, 0, 15, 15, 15, 15, 15};
// Colour values first, then the monochrome assignments laid over them.
constexpr std::array<int, 19> overlay{15, 0, 2, 3, 0, 5, 6, 0, 8, 15, 10, 15, 12, 13, 15, 15, 15, 15, 15};

struct FlagCase {
    float flag;
    std::array<int, 19> expected;
};

TEST(Palette, FillsFromTheColourFlag) {
    const FlagCase cases[] = {
        {-1.0F, colour_column}, {0.0F, monochrome_column},
        {1.0F, overlay},        {-1.4F, colour_column},  // rounds to -1: colour only
        {-0.5F, colour_column},                          // a half rounds away from zero, to -1
        {0.3F, overlay},                                 // not 0, yet does not round to -1
        {-1.5F, overlay},                                // rounds to -2
    };
    for (const FlagCase& c : cases) {
        EXPECT_EQ(entries(palette_from_flag(c.flag)), c.expected) << "colour_flag " << c.flag;
    }
}

TEST(Palette, OverlayKeepsColourEntriesTheMonochromeFillLeavesAlone) {
    const Palette p = palette_from_flag(1.0F);
    EXPECT_EQ(p.green, 2);
    EXPECT_EQ(p.red, 0);
    EXPECT_EQ(p.blink_white, p.blink_yellow);
}

}  // namespace
