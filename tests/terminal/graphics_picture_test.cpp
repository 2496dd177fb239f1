// The title picture at the terminal's resolution: each quarter of a cell in
// the dominant colour of the pixels it covers, quadrant blocks, one colour a
// cell where no block characters can go out, and the picture as a sixel or
// kitty image, read back pixel for pixel.
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/blocks.hpp"
#include "terminal/graphics.hpp"
#include "terminal/graphics_images.hpp"
#include "terminal/renderer.hpp"
#include "virtual_terminal.hpp"

namespace {

namespace g = terminal::graphics;
using Memory = std::array<std::uint8_t, console::video_memory_size>;

void fill(Memory& memory, int x0, int x1, int y0, int y1, int colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) g::set_pixel(memory, x, y, colour);
    }
}

/// A picture of strokes as thin as one pixel and blocks of every colour.
Memory fixture() {
    Memory memory{};
    fill(memory, 0, 320, 10, 11, 1);  // a cyan line one pixel high
    fill(memory, 40, 41, 20, 60, 2);  // a magenta line one pixel wide
    fill(memory, 100, 200, 100, 150, 3);
    fill(memory, 100, 200, 120, 121, 1);  // a cyan line within the white
    fill(memory, 260, 262, 160, 168, 2);
    fill(memory, 262, 264, 160, 168, 1);
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        g::set_pixel(memory, static_cast<int>(random() % 80) + 240, static_cast<int>(random() % 30),
                     static_cast<int>(random() % 4));
    }
    return memory;
}

std::array<terminal::Rgb, 4> quarters(char32_t ch, terminal::Rgb fg, terminal::Rgb bg) {
    std::optional<int> mask = terminal::quarters_of(ch);
    EXPECT_TRUE(mask.has_value()) << "not a block: " << static_cast<unsigned>(ch);
    std::array<terminal::Rgb, 4> out{};
    for (int q = 0; q < 4; ++q) out[static_cast<std::size_t>(q)] = (mask.value_or(0) >> q) & 1 ? fg : bg;
    return out;
}

bool in_palette(terminal::Rgb c) {
    for (int i = 0; i < 4; ++i) {
        if (g::palette_colour(i) == c) return true;
    }
    return false;
}

TEST(GraphicsPicture, EachBlockTakesItsDominantColour) {
    struct Case {
        std::vector<std::array<int, 5>> strokes;  // x0, x1, y0, y1, colour over a black 4 x 4 block
        int colour;
    };
    const Case cases[] = {
        {{}, 0},
        {{{0, 4, 1, 2, 1}}, 1},                   // one pixel row of cyan: the line stays
        {{{2, 3, 0, 4, 2}}, 2},                   // one pixel column of magenta
        {{{0, 1, 0, 1, 3}}, 0},                   // a single white pixel: background
        {{{0, 4, 0, 4, 2}, {0, 4, 0, 1, 1}}, 2},  // mostly magenta with a cyan row
        {{{0, 4, 0, 2, 1}, {0, 4, 2, 4, 3}}, 3},  // half and half: the higher colour
        {{{0, 4, 0, 4, 3}, {1, 3, 1, 3, 0}}, 3},  // white around a black middle
    };
    for (const Case& c : cases) {
        Memory memory{};
        for (const auto& s : c.strokes) fill(memory, 100 + s[0], 100 + s[1], 40 + s[2], 40 + s[3], s[4]);
        EXPECT_EQ(g::dominant_colour(memory, 100, 104, 40, 44), c.colour) << "strokes " << c.strokes.size();
    }
}

TEST(GraphicsPicture, QuadrantsShowTwoByTwoQuartersInThePicturesOwnColours) {
    Memory memory = fixture();
    terminal::Frame frame = g::compose_graphics(memory, 25, 80);
    EXPECT_TRUE(frame.picture);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const terminal::TermCell& cell = frame.at(row, col);
            auto colours = quarters(cell.ch, cell.pen.fg, cell.pen.bg);
            for (int q = 0; q < 4; ++q) {
                ASSERT_TRUE(in_palette(colours[static_cast<std::size_t>(q)])) << row << "," << col;
                // Each quarter is 2 x 4 pixels: where they hold at most two
                // colours, each quarter has its own dominant colour.
            }
        }
    }
    const terminal::Rgb black = g::palette_colour(0), cyan = g::palette_colour(1),
                        magenta = g::palette_colour(2), white = g::palette_colour(3);
    // Row 1 covers pixel rows 8-15: the cyan line in pixel row 10 lies in
    // its upper quarters, bright cyan, never a blend.
    EXPECT_EQ(quarters(frame.at(1, 5).ch, frame.at(1, 5).pen.fg, frame.at(1, 5).pen.bg),
              (std::array{cyan, cyan, black, black}));
    // The magenta line at x = 40 lies in the left quarter of column 10.
    EXPECT_EQ(quarters(frame.at(3, 10).ch, frame.at(3, 10).pen.fg, frame.at(3, 10).pen.bg),
              (std::array{magenta, black, magenta, black}));
    // Magenta beside cyan in one cell (x 260-263 is column 65).
    EXPECT_EQ(quarters(frame.at(20, 65).ch, frame.at(20, 65).pen.fg, frame.at(20, 65).pen.bg),
              (std::array{magenta, cyan, magenta, cyan}));
    // A line one pixel high through the white gives way to it: each quarter
    // is one colour, never a blend of two.
    EXPECT_EQ(quarters(frame.at(15, 30).ch, frame.at(15, 30).pen.fg, frame.at(15, 30).pen.bg),
              (std::array{white, white, white, white}));
}

TEST(GraphicsPicture, WithoutBlockCharactersEachCellHasOneColour) {
    Memory memory = fixture();
    terminal::Frame frame = g::compose_graphics(memory, 25, 80, terminal::PictureMode::shades);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(frame.at(row, col).ch, U' ');
            ASSERT_TRUE(in_palette(frame.at(row, col).pen.bg));
        }
    }
    EXPECT_EQ(frame.at(16, 35).pen.bg, g::palette_colour(3));  // the white block
    // Drawn in blanks, with UTF-8 or without: nothing above 0x7F goes out.
    for (terminal::CharacterSet charset : {terminal::CharacterSet::utf8, terminal::CharacterSet::ascii}) {
        terminal::TerminalCapabilities caps;
        caps.colour_mode = terminal::ColourMode::ansi16;
        caps.charset = charset;
        terminal::Renderer renderer(caps);
        for (char c : renderer.render(frame)) ASSERT_LE(static_cast<unsigned char>(c), 0x7Fu);
    }
}

TEST(GraphicsPicture, RendererBytesShowEveryQuarterAsComposed) {
    // The renderer may draw a cell in any block character that shows the
    // same quarters, and erases runs of one colour: the emulator must show
    // every quarter of the frame.
    Memory memory = fixture();
    for (terminal::ColourMode mode : {terminal::ColourMode::truecolor, terminal::ColourMode::ansi16}) {
        for (bool bce : {true, false}) {
            SCOPED_TRACE(std::string(mode == terminal::ColourMode::truecolor ? "truecolor" : "ansi16") +
                         (bce ? " bce" : ""));
            terminal::TerminalCapabilities caps;
            caps.colour_mode = mode;
            caps.back_colour_erase = bce;
            caps.erase_characters = bce;
            terminal::Renderer renderer(caps);
            test_support::VirtualTerminal term(25, 80);
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1) fill(memory, 0, 160, 60, 140, 2);  // a change: only it is sent
                terminal::Frame frame = g::compose_graphics(memory, 25, 80);
                std::string bytes = renderer.render(frame);
                term.feed(bytes);
                if (mode == terminal::ColourMode::truecolor && bce && pass == 0) {
                    EXPECT_LE(bytes.size(), 12000u);
                }
                for (int row = 0; row < 25; ++row) {
                    for (int col = 0; col < 80; ++col) {
                        const terminal::TermCell& want = frame.at(row, col);
                        test_support::TermCellView got = term.cell(row + 1, col + 1);
                        auto shown_colour = [mode](const test_support::TermColour& c) {
                            return mode == terminal::ColourMode::truecolor
                                       ? c.rgb()
                                       : static_cast<std::uint32_t>(c.index);
                        };
                        auto model_colour = [mode](terminal::Rgb c) {
                            return mode == terminal::ColourMode::truecolor
                                       ? (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b
                                       : static_cast<std::uint32_t>(
                                             terminal::ansi_index(terminal::nearest_vga(c)));
                        };
                        auto wanted = quarters(want.ch, want.pen.fg, want.pen.bg);
                        std::optional<int> mask = terminal::quarters_of(got.ch);
                        ASSERT_TRUE(mask.has_value()) << row << "," << col;
                        for (int q = 0; q < 4; ++q) {
                            std::uint32_t shown =
                                (*mask >> q) & 1 ? shown_colour(got.fg) : shown_colour(got.bg);
                            ASSERT_EQ(shown, model_colour(wanted[static_cast<std::size_t>(q)]))
                                << "pass " << pass << " at " << row << "," << col << " quarter " << q;
                        }
                    }
                }
            }
        }
    }
}

/// The pixels of a sixel image (colour register numbers; -1 where none was drawn).
struct SixelPicture {
    int width = 0;
    int height = 0;
    std::map<int, std::array<int, 3>> registers;  // percent RGB
    std::vector<int> pixels;
};

SixelPicture decode_sixel(const std::string& bytes) {
    SixelPicture picture;
    std::size_t start = bytes.find("\x1bP");
    std::size_t q = bytes.find('q', start);
    std::size_t end = bytes.find("\x1b\\", q);
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    std::string body = bytes.substr(q + 1, end - q - 1);
    std::size_t i = 0;
    auto number = [&] {
        int n = 0;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
            n = n * 10 + (body[i++] - '0');
        return n;
    };
    int x = 0;
    int band = 0;
    int colour = 0;
    auto put = [&](char sixel, int count) {
        int bits = sixel - 63;
        for (int k = 0; k < count; ++k, ++x) {
            for (int b = 0; b < 6; ++b) {
                int y = band * 6 + b;
                if ((bits >> b) & 1 && x < picture.width && y < picture.height) {
                    picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
                }
            }
        }
    };
    while (i < body.size()) {
        char c = body[i];
        if (c == '"') {
            ++i;
            number();
            ++i;
            number();
            ++i;
            picture.width = number();
            ++i;
            picture.height = number();
            picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), -1);
        } else if (c == '#') {
            ++i;
            colour = number();
            if (i < body.size() && body[i] == ';') {
                ++i;
                number();  // colour system: RGB
                std::array<int, 3> rgb{};
                for (int& v : rgb) {
                    ++i;
                    v = number();
                }
                picture.registers[colour] = rgb;
            }
        } else if (c == '!') {
            ++i;
            int count = number();
            put(body[i++], count);
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else if (c >= 63 && c <= 126) {
            put(c, 1);
            ++i;
        } else {
            ADD_FAILURE() << "unexpected byte " << int{c} << " in the sixel data";
            break;
        }
    }
    return picture;
}

std::vector<std::uint8_t> base64_decode(const std::string& text) {
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (v < 0) continue;  // padding
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

TEST(GraphicsPicture, SixelImageReadsBackPixelForPixel) {
    Memory memory = fixture();
    SixelPicture picture = decode_sixel(g::sixel_image(memory, 640, 400));
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 400);
    for (int c = 0; c < 4; ++c) {
        terminal::Rgb rgb = g::palette_colour(c);
        EXPECT_EQ(picture.registers[c], (std::array{rgb.r * 100 / 255, rgb.g * 100 / 255, rgb.b * 100 / 255}))
            << "register " << c;
    }
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(picture.pixels[static_cast<std::size_t>(y * 640 + x)], g::pixel(memory, x / 2, y / 2))
                << x << "," << y;
        }
    }
}

TEST(GraphicsPicture, KittyImageReadsBackPixelForPixel) {
    Memory memory = fixture();
    std::string bytes = g::kitty_image(memory, 80, 25);
    std::string data;
    std::string first_keys;
    std::size_t at = 0;
    int pieces = 0;
    bool more = true;
    while (more) {
        std::size_t start = bytes.find("\x1b_G", at);
        ASSERT_NE(start, std::string::npos);
        std::size_t semicolon = bytes.find(';', start);
        std::size_t end = bytes.find("\x1b\\", semicolon);
        ASSERT_NE(end, std::string::npos);
        std::string keys = bytes.substr(start + 3, semicolon - start - 3);
        if (pieces++ == 0) first_keys = keys;
        ASSERT_LE(end - semicolon - 1, 4096u);
        data += bytes.substr(semicolon + 1, end - semicolon - 1);
        more = keys.find("m=1") != std::string::npos;
        at = end + 2;
    }
    EXPECT_EQ(at, bytes.size());
    for (const char* key : {"a=T", "f=24", "s=320", "v=200", "c=80", "r=25", "C=1"}) {
        EXPECT_NE(first_keys.find(key), std::string::npos) << key;
    }
    std::vector<std::uint8_t> rgb = base64_decode(data);
    ASSERT_EQ(rgb.size(), 320u * 200u * 3u);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            terminal::Rgb want = g::palette_colour(g::pixel(memory, x, y));
            std::size_t i = static_cast<std::size_t>(y * 320 + x) * 3;
            ASSERT_EQ((terminal::Rgb{rgb[i], rgb[i + 1], rgb[i + 2]}), want) << x << "," << y;
        }
    }
}

TEST(GraphicsPicture, ImageFramesPlaceTheImageAndTakeItAwayAfter) {
    Memory memory = fixture();
    for (terminal::PictureMode mode : {terminal::PictureMode::sixel, terminal::PictureMode::kitty}) {
        SCOPED_TRACE(mode == terminal::PictureMode::sixel ? "sixel" : "kitty");
        terminal::Frame frame = g::compose_graphics(memory, 40, 100, mode);
        ASSERT_TRUE(frame.image.has_value());
        EXPECT_EQ(frame.image->row, 4);  // 100 x 31 cells centred in 40 rows
        EXPECT_EQ(frame.image->col, 0);
        terminal::Renderer renderer(terminal::ColourMode::truecolor);
        test_support::VirtualTerminal term(40, 100);
        std::string bytes = renderer.render(frame);
        EXPECT_NE(bytes.find(frame.image->bytes), std::string::npos);
        term.feed(bytes);
        EXPECT_EQ(renderer.render(frame), "") << "the same image is not sent again";
        // Text again: the image goes, every cell is drawn.
        terminal::Frame text(40, 100,
                             terminal::TermCell{U'x', terminal::Pen{{255, 255, 255}, {0, 0, 170}, false}});
        std::string back = renderer.render(text);
        EXPECT_EQ(back.rfind(frame.image->erase, 0), 0u);
        term.feed(back);
        for (int row = 1; row <= 40; ++row) {
            for (int col = 1; col <= 100; ++col) ASSERT_EQ(term.cell(row, col).ch, U'x') << row << "," << col;
        }
    }
}

}  // namespace
