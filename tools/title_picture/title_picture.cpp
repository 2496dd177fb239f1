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

// The terminal shows the picture at a quarter of its size or, with quadrant
// blocks, as sub-cells of 2 x 4 pixels: every shape is laid on that grid
// (x on even pixels, y on multiples of four, lines at least that thick) so
// that each sub-cell holds one colour and the lettering stays sharp.
constexpr int cell_width = 2;
constexpr int cell_height = 4;

/// How a line of lettering is drawn: each font pixel becomes a block of
/// scale_x x scale_y pixels; the lower `band_rows` pixel rows of every glyph
/// are striped with `band_colour` in stripes of one sub-cell's height (a
/// metal-sheen look); a shadow is drawn first, offset down and right.
struct Lettering {
    int scale_x = cell_width;
    int scale_y = cell_height;
    int spacing = 1;  ///< blank font columns between glyphs
    std::uint8_t colour = white;
    std::uint8_t band_colour = white;
    int band_rows = 0;
    std::uint8_t shadow_colour = background;
    int shadow_x = 0;
    int shadow_y = 0;
};

int text_width(std::string_view text, const Lettering& style) {
    if (text.empty()) return 0;
    int columns = static_cast<int>(text.size()) * (glyph_width + style.spacing) - style.spacing;
    return columns * style.scale_x;
}

void draw_glyphs(Canvas& canvas, int x, int y, std::string_view text, const Lettering& style, bool shadow) {
    const int glyph_pixels = glyph_height * style.scale_y;
    const int band_top = glyph_pixels - style.band_rows;
    for (char ch : text) {
        const Glyph& rows = glyph(ch);
        for (int gy = 0; gy < glyph_height; ++gy) {
            for (int gx = 0; gx < glyph_width; ++gx) {
                if (rows[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#') continue;
                for (int dy = 0; dy < style.scale_y; ++dy) {
                    int py = gy * style.scale_y + dy;
                    std::uint8_t colour = style.colour;
                    if (shadow) {
                        colour = style.shadow_colour;
                    } else if (py >= band_top && (py - band_top) / cell_height % 2 == 0) {
                        colour = style.band_colour;
                    }
                    int px = x + gx * style.scale_x + (shadow ? style.shadow_x : 0);
                    int row = y + py + (shadow ? style.shadow_y : 0);
                    for (int dx = 0; dx < style.scale_x; ++dx) canvas.set(px + dx, row, colour);
                }
            }
        }
        x += (glyph_width + style.spacing) * style.scale_x;
    }
}

void draw_text(Canvas& canvas, int x, int y, std::string_view text, const Lettering& style) {
    if (style.shadow_x > 0 || style.shadow_y > 0) draw_glyphs(canvas, x, y, text, style, true);
    draw_glyphs(canvas, x, y, text, style, false);
}

/// Centred on the screen, starting on a whole block of the font, so that
/// lettering four pixels a font pixel stays sharp at a quarter of the size too.
int centred_x(std::string_view text, const Lettering& style) {
    int x = (width - text_width(text, style)) / 2;
    return x - x % std::max(style.scale_x, cell_width);
}

void draw_centred(Canvas& canvas, int y, std::string_view text, const Lettering& style) {
    draw_text(canvas, centred_x(text, style), y, text, style);
}

/// Horizontal bands that shorten towards the middle of the screen, from both
/// sides, leaving a gap for a line of text: one sub-cell high, one apart.
void draw_speed_bands(Canvas& canvas, int y, int count, int gap_left, int gap_right, std::uint8_t colour) {
    for (int i = 0; i < count; ++i) {
        int inset = i * 4 * cell_width;
        int row = y + i * 2 * cell_height;
        canvas.fill(16 + inset, row, gap_left - 4 * cell_width - 1, row + cell_height - 1, colour);
        canvas.fill(gap_right + 4 * cell_width, row, width - 17 - inset, row + cell_height - 1, colour);
    }
}

/// The schematic symbol of an N-channel junction FET: gate lead with its
/// arrow into the channel bar, drain lead up, source lead down; upright
/// strokes two pixels wide, level ones four high.
void draw_fet_symbol(Canvas& canvas, int x, int y, std::uint8_t colour, std::uint8_t accent) {
    // A ring around the symbol, as round on the screen as its pixels allow
    // (the graphics mode's pixels are taller than wide), drawn in whole
    // sub-cells.
    constexpr int radius_x = 24;
    constexpr int radius_y = 20;
    constexpr double inner = 0.72;
    for (int dy = -radius_y; dy < radius_y; dy += cell_height) {
        for (int dx = -radius_x; dx < radius_x; dx += cell_width) {
            double ex = (dx + cell_width / 2.0) / radius_x;
            double ey = (dy + cell_height / 2.0) / radius_y;
            double d = ex * ex + ey * ey;
            if (d <= 1.0 && d > inner * inner)
                canvas.fill(x + dx, y + dy, x + dx + cell_width - 1, y + dy + cell_height - 1, accent);
        }
    }
    canvas.fill(x + 2, y - 12, x + 5, y + 11, colour);  // channel bar
    canvas.fill(x - 14, y + 4, x + 1, y + 7, colour);   // gate lead
    canvas.fill(x - 8, y, x - 5, y + 11, colour);       // arrow head on the gate
    canvas.fill(x + 6, y - 8, x + 11, y - 5, colour);   // drain
    canvas.fill(x + 10, y - 20, x + 11, y - 5, colour);
    canvas.fill(x + 6, y + 4, x + 11, y + 7, colour);  // source
    canvas.fill(x + 10, y + 4, x + 11, y + 19, colour);
}

Canvas compose() {
    Canvas canvas;

    // Frame: a cyan border with a magenta line inside it.
    canvas.frame(0, 0, width - 1, height - 1, cell_height, cyan);
    canvas.fill(4, 4, width - 5, 7, magenta);
    canvas.fill(4, height - 8, width - 5, height - 5, magenta);
    canvas.fill(4, 4, 5, height - 5, magenta);
    canvas.fill(width - 6, 4, width - 5, height - 5, magenta);

    // The maker's name, large, white with a magenta sheen and a cyan shadow.
    Lettering maker{.scale_x = 4,
                    .scale_y = 4,
                    .spacing = 1,
                    .colour = white,
                    .band_colour = magenta,
                    .band_rows = 12,
                    .shadow_colour = cyan,
                    .shadow_x = 2,
                    .shadow_y = 4};
    draw_centred(canvas, 12, "KORVANTEL", maker);

    // The line of business between bands.
    Lettering trade{.colour = white};
    std::string_view business = "SEMICONDUCTORS";
    int business_x = centred_x(business, trade);
    draw_speed_bands(canvas, 48, 4, business_x, business_x + text_width(business, trade), magenta);
    draw_text(canvas, business_x, 48, business, trade);

    // The title, flanked by two FET symbols.
    Lettering title{.scale_x = 4,
                    .scale_y = 4,
                    .spacing = 1,
                    .colour = cyan,
                    .shadow_colour = magenta,
                    .shadow_x = 2,
                    .shadow_y = 4};
    draw_centred(canvas, 80, "DATALITH", title);
    draw_fet_symbol(canvas, 36, 96, white, magenta);
    draw_fet_symbol(canvas, width - 40, 96, white, magenta);

    // What the data book holds, and the strap line dark on a band of its own.
    Lettering subtitle{.colour = white, .shadow_colour = magenta, .shadow_x = 2};
    draw_centred(canvas, 116, "FET & DYNAVOLT DATA BOOK", subtitle);
    canvas.fill(16, 152, width - 17, 187, cyan);
    Lettering strap{.colour = background};
    draw_centred(canvas, 156, "THE SOURCE FOR FETS", strap);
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
