// The banner box that heads the guides' screens: five full-width rows in a
// double-line frame with three text lines of 78 characters.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// A visible piece of a banner text line and the screen column it starts at.
struct BannerPiece {
    int column;
    std::string_view text;
};

/// The three text lines (rows 2-4), each exactly 78 characters.
struct Banner {
    std::array<std::string, 3> lines;
};

/// The visible pieces of a banner's three text lines (rows 2-4); a row has
/// one or two pieces, an unused piece has an empty text.
struct BannerText {
    std::array<std::array<BannerPiece, 2>, 3> rows;
};

/// The text lines of a banner.
[[nodiscard]] Banner make_banner(const BannerText& text);
/// The banners of a table of banner texts, entry for entry.
[[nodiscard]] std::vector<Banner> make_banners(std::span<const BannerText> texts);

/// A 78-character text line with the pieces at their screen columns
/// (column 2 is the first character inside the frame).
/// Pieces with an empty text are ignored.
[[nodiscard]] std::string banner_line(std::initializer_list<BannerPiece> pieces);
[[nodiscard]] std::string banner_line(std::span<const BannerPiece> pieces);

/// Key line off, `bright_white` on `white` with a `white` border, clear, the
/// box in `bright_white` on `box_background`, then `bright_white` on `white`;
/// the cursor is left at row 7, column 1.
void draw_banner(console::Console& console, const Palette& palette, const Banner& banner, int box_background);

/// A banner and the colour its box stands on: what heads a guide's screen.
struct BannerBox {
    const Banner* banner = nullptr;
    int background = 0;
};

/// draw_banner with the box's banner and colour.
void draw_banner(console::Console& console, const Palette& palette, const BannerBox& box);

}  // namespace guide_common
