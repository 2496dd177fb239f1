// Generates the title picture scrn1. of the data diskette: the maker's name
// and the data book's title on the 320 x 200 four-colour graphics screen,
// saved as a memory image with its 7-byte header.
//
//   title_picture OUTPUT [--preview PPM]   writes the picture (and a preview)
//   title_picture --check FILE             exit status 0 when FILE is up to date
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/video_memory.hpp"
#include "font.hpp"

namespace title_picture {
namespace {

constexpr int width = console::video::width;
constexpr int height = console::video::height;
constexpr std::size_t image_size = console::video_memory_size;

// Colour numbers of the graphics screen (the default palette: background,
// cyan, magenta, white).
constexpr std::uint8_t background = 0;
constexpr std::uint8_t cyan = 1;
constexpr std::uint8_t magenta = 2;
constexpr std::uint8_t white = 3;

class Canvas {
public:
    void set(int x, int y, std::uint8_t colour) {
        if (x < 0 || x >= width || y < 0 || y >= height) return;
        pixels_[static_cast<std::size_t>(y * width + x)] = colour;
    }
    [[nodiscard]] std::uint8_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * width + x)];
    }

    void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) set(x, y, colour);
        }
    }

    void frame(int x0, int y0, int x1, int y1, int thickness, std::uint8_t colour) {
        fill(x0, y0, x1, y0 + thickness - 1, colour);
        fill(x0, y1 - thickness + 1, x1, y1, colour);
        fill(x0, y0, x0 + thickness - 1, y1, colour);
        fill(x1 - thickness + 1, y0, x1, y1, colour);
    }

    /// The image as the adapter's video memory.
    [[nodiscard]] std::vector<std::uint8_t> video_memory() const {
        std::vector<std::uint8_t> memory(image_size, 0);
        const console::VideoMemory view(memory.data(), image_size);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) console::video::set_pixel(view, x, y, at(x, y));
        }
        return memory;
    }

private:
    std::array<std::uint8_t, static_cast<std::size_t>(width* height)> pixels_{};
};

/// How a line of lettering is drawn: each font pixel becomes a block of
/// scale x scale pixels; the lower `band_rows` pixel rows of every glyph are
/// striped with `band_colour` on alternate scan lines (a metal-sheen look);
/// a shadow is drawn first, offset down and right.
struct Lettering {
    int scale = 1;
    int spacing = 1;  ///< blank font columns between glyphs
    std::uint8_t colour = white;
    std::uint8_t band_colour = white;
    int band_rows = 0;
    std::uint8_t shadow_colour = background;
    int shadow_offset = 0;
};

int text_width(std::string_view text, const Lettering& style) {
    if (text.empty()) return 0;
    int columns = static_cast<int>(text.size()) * (glyph_width + style.spacing) - style.spacing;
    return columns * style.scale;
}

void draw_glyphs(Canvas& canvas, int x, int y, std::string_view text, const Lettering& style, bool shadow) {
    int glyph_pixels = glyph_height * style.scale;
    for (char ch : text) {
        const Glyph& rows = glyph(ch);
        for (int gy = 0; gy < glyph_height; ++gy) {
            for (int gx = 0; gx < glyph_width; ++gx) {
                if (rows[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#') continue;
                for (int dy = 0; dy < style.scale; ++dy) {
                    int py = gy * style.scale + dy;
                    std::uint8_t colour = style.colour;
                    if (shadow) {
                        colour = style.shadow_colour;
                    } else if (py >= glyph_pixels - style.band_rows && py % 2 == 1) {
                        colour = style.band_colour;
                    }
                    int offset = shadow ? style.shadow_offset : 0;
                    for (int dx = 0; dx < style.scale; ++dx) {
                        canvas.set(x + gx * style.scale + dx + offset, y + py + offset, colour);
                    }
                }
            }
        }
        x += (glyph_width + style.spacing) * style.scale;
    }
}

void draw_text(Canvas& canvas, int x, int y, std::string_view text, const Lettering& style) {
    if (style.shadow_offset > 0) draw_glyphs(canvas, x, y, text, style, true);
    draw_glyphs(canvas, x, y, text, style, false);
}

/// Centred on the screen; large lettering starts on a multiple of four
/// pixels, so that its blocks fall on whole bytes of the video memory and
/// stay sharp when the screen is shown at a quarter of its size.
void draw_centred(Canvas& canvas, int y, std::string_view text, const Lettering& style) {
    int x = (width - text_width(text, style)) / 2;
    if (style.scale % 4 == 0) x -= x % 4;
    draw_text(canvas, x, y, text, style);
}

/// Horizontal bands that thin out towards the middle of the screen, from
/// both sides, leaving a gap for a line of text.
void draw_speed_bands(Canvas& canvas, int y, int gap_left, int gap_right, std::uint8_t colour) {
    constexpr std::array<int, 4> thickness{3, 2, 1, 1};
    int row = y;
    for (std::size_t i = 0; i < thickness.size(); ++i) {
        int inset = static_cast<int>(i) * 10;
        canvas.fill(16 + inset, row, gap_left - 4, row + thickness[i] - 1, colour);
        canvas.fill(gap_right + 4, row, width - 17 - inset, row + thickness[i] - 1, colour);
        row += thickness[i] + 2;
    }
}

/// The schematic symbol of an N-channel junction FET: gate lead with its
/// arrow into the channel bar, drain lead up, source lead down.
void draw_fet_symbol(Canvas& canvas, int x, int y, std::uint8_t colour, std::uint8_t accent) {
    // Circle around the symbol.
    constexpr int radius = 17;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            int d = dx * dx + dy * dy;
            if (d <= radius * radius && d > (radius - 2) * (radius - 2)) canvas.set(x + dx, y + dy, accent);
        }
    }
    canvas.fill(x + 2, y - 9, x + 3, y + 9, colour);   // channel bar
    canvas.fill(x - 14, y + 4, x + 1, y + 4, colour);  // gate lead
    for (int i = 0; i < 6; ++i) {                      // arrow head on the gate
        canvas.fill(x - 2 - i, y + 4 - i / 2, x - 2 - i, y + 4 + i / 2, colour);
    }
    canvas.fill(x + 4, y - 6, x + 9, y - 6, colour);  // drain
    canvas.fill(x + 9, y - 20, x + 9, y - 6, colour);
    canvas.fill(x + 4, y + 6, x + 9, y + 6, colour);  // source
    canvas.fill(x + 9, y + 6, x + 9, y + 20, colour);
}

Canvas compose() {
    Canvas canvas;

    // Frame: a broad cyan border, a thin magenta line inside it.
    canvas.frame(2, 2, width - 3, height - 3, 3, cyan);
    canvas.frame(8, 8, width - 9, height - 9, 1, magenta);

    // The maker's name, large, white with a magenta sheen and shadow.
    Lettering maker{.scale = 4,
                    .spacing = 1,
                    .colour = white,
                    .band_colour = magenta,
                    .band_rows = 12,
                    .shadow_colour = cyan,
                    .shadow_offset = 2};
    draw_centred(canvas, 20, "KORVANTEL", maker);

    // Bands under the name with the line of business in the gap.
    Lettering small{.scale = 1, .spacing = 1, .colour = white};
    std::string_view trade = "SEMICONDUCTORS";
    int trade_x = (width - text_width(trade, small)) / 2;
    draw_speed_bands(canvas, 56, trade_x, trade_x + text_width(trade, small), magenta);
    draw_text(canvas, trade_x, 58, trade, small);

    // The title, flanked by two FET symbols.
    Lettering title{.scale = 4,
                    .spacing = 1,
                    .colour = cyan,
                    .band_colour = white,
                    .band_rows = 0,
                    .shadow_colour = magenta,
                    .shadow_offset = 2};
    draw_centred(canvas, 76, "DATALITH", title);
    draw_fet_symbol(canvas, 36, 90, white, magenta);
    draw_fet_symbol(canvas, width - 37, 90, white, magenta);

    // What the data book holds.
    Lettering subtitle{
        .scale = 2, .spacing = 1, .colour = white, .shadow_colour = magenta, .shadow_offset = 1};
    draw_centred(canvas, 120, "FET AND DYNAVOLT", subtitle);
    draw_centred(canvas, 140, "DATA BOOK", subtitle);

    // Foot line in a band of its own.
    canvas.fill(12, 166, width - 13, 166, cyan);
    Lettering foot{.scale = 1, .spacing = 1, .colour = cyan};
    draw_centred(canvas, 173, "SMALL-SIGNAL FETS * DYNAVOLT POWER MOSFETS", foot);
    canvas.fill(12, 185, width - 13, 185, cyan);
    return canvas;
}

/// The picture as the file of the diskette: image mark, the segment and
/// offset the image belongs at (0xB800:0000), its length, the image.
std::vector<std::uint8_t> picture_file(const Canvas& canvas) {
    const auto header = console::memory_image::header(console::memory_image::video_segment, 0,
                                                      static_cast<std::uint16_t>(image_size));
    std::vector<std::uint8_t> file(header.begin(), header.end());
    std::vector<std::uint8_t> memory = canvas.video_memory();
    file.insert(file.end(), memory.begin(), memory.end());
    return file;
}

/// A portable pixmap of the picture in the default palette's colours.
std::string preview(const Canvas& canvas) {
    constexpr std::array<std::array<std::uint8_t, 3>, 4> rgb{
        {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};
    std::string out = "P6\n320 200\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (std::uint8_t c : rgb[canvas.at(x, y)]) out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int run(const std::vector<std::string>& args) {
    Canvas canvas = compose();
    std::vector<std::uint8_t> file = picture_file(canvas);
    std::string bytes(file.begin(), file.end());

    if (args.size() == 2 && args[0] == "--check") {
        std::ifstream in(args[1], std::ios::binary);
        std::string existing{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && !in) {
            std::cerr << "cannot read " << args[1] << "\n";
            return 1;
        }
        if (existing != bytes) {
            std::cerr << args[1] << " differs from the generated title picture\n";
            return 1;
        }
        return 0;
    }
    if (args.size() == 1 || (args.size() == 3 && args[1] == "--preview")) {
        if (!write_file(args[0], bytes)) {
            std::cerr << "cannot write " << args[0] << "\n";
            return 1;
        }
        if (args.size() == 3 && !write_file(args[2], preview(canvas))) {
            std::cerr << "cannot write " << args[2] << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: title_picture OUTPUT [--preview PPM]\n       title_picture --check FILE\n";
    return 2;
}

}  // namespace
}  // namespace title_picture

int main(int argc, char** argv) {
    return title_picture::run(std::vector<std::string>(argv + 1, argv + argc));
}
