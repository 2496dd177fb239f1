/*
 * Builds the guides' title boxes as text and draws them at the top of a cleared screen. Pieces of
 * text placed by screen column are first composed into lines of exactly 78 characters, which
 * make_banner gathers into a Banner. Drawing then puts the double-line frame around those lines,
 * filling all 80 columns. Composing touches no screen, so a banner can be built once and drawn
 * repeatedly.
 */
#include "guide_common/banner.hpp"

#include <algorithm>

namespace guide_common {

namespace {

// The 80 screen columns less one frame character on each side.
constexpr int inner_width = 78;

// Code page 437 double-line frame characters.
constexpr std::uint8_t top_left = 201;
constexpr std::uint8_t top_right = 187;
constexpr std::uint8_t bottom_left = 200;
constexpr std::uint8_t bottom_right = 188;
constexpr std::uint8_t horizontal = 205;
constexpr std::uint8_t vertical = 186;

std::string frame_row(std::uint8_t left, std::uint8_t right) {
    std::string row(inner_width + 2, static_cast<char>(horizontal));
    row.front() = static_cast<char>(left);
    row.back() = static_cast<char>(right);
    return row;
}

}  // namespace

std::string banner_line(std::span<const BannerPiece> pieces) {
    std::string line(inner_width, ' ');
    for (const BannerPiece& piece : pieces) {
        if (piece.text.empty()) continue;
        // Screen column 2 is the first character of the line.
        const auto start = static_cast<std::size_t>(std::clamp(piece.column - 2, 0, inner_width));
        // Text running past the frame is cut: ten characters at column 75 start at index 73 and
        // keep five, while column 80 or beyond clamps to index 78 and keeps none.
        const std::size_t length = std::min(piece.text.size(), line.size() - start);
        // Replacing equal lengths keeps the line at 78; where pieces overlap, the later one wins.
        line.replace(start, length, piece.text.substr(0, length));
    }
    return line;
}

std::string banner_line(std::initializer_list<BannerPiece> pieces) {
    return banner_line(std::span<const BannerPiece>(pieces.begin(), pieces.size()));
}

Banner make_banner(const BannerText& text) {
    Banner banner;
    for (std::size_t row = 0; row < text.rows.size(); ++row) banner.lines[row] = banner_line(text.rows[row]);
    return banner;
}

std::vector<Banner> make_banners(std::span<const BannerText> texts) {
    std::vector<Banner> banners;
    banners.reserve(texts.size());
    for (const BannerText& text : texts) banners.push_back(make_banner(text));
    return banners;
}

void draw_banner(console::Console& console, const Palette& palette, const Banner& banner,
                 int box_background) {
    console::Screen& screen = console.screen();
    screen.set_key_line(false);
    screen.set_colour(palette.bright_white, palette.white, palette.white);
    screen.clear();
    screen.set_colour(palette.bright_white, box_background);
    screen.print(frame_row(top_left, top_right));
    const std::string side(1, static_cast<char>(vertical));
    for (const std::string& line : banner.lines) {
        // Each text line takes exactly the width inside the frame.
        std::string text = line.substr(0, inner_width);
        // Padding a short line keeps the right frame character in column 80.
        text.resize(inner_width, ' ');
        screen.print(side);
        screen.print(text);
        screen.print(side);
    }
    // The 80th character moves the cursor to the next row; the line end after
    // the bottom row moves it once more, so row 6 stays empty.
    screen.print_line(frame_row(bottom_left, bottom_right));
    screen.set_colour(palette.bright_white, palette.white, palette.white);
}

// `box.banner` has to point to a banner here.
void draw_banner(console::Console& console, const Palette& palette, const BannerBox& box) {
    draw_banner(console, palette, *box.banner, box.background);
}

}  // namespace guide_common
