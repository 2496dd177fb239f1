/*
 * Encodes the four-colour picture as escape sequences for the sixel and kitty image protocols.
 * sixel_image scales the picture itself to the wanted pixel size, whereas kitty_image sends it at
 * its own size as RGB and leaves the terminal to stretch it over a number of cells. Each function
 * returns a string and writes nothing to the terminal itself.
 */
#include "terminal/graphics_images.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "terminal/graphics.hpp"

namespace terminal::graphics {
namespace {

/// Standard base64 with padding.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit digits. Bytes past the end count as zero
        // and their digits become '=', so the single byte 0x4D gives "TQ==".
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t{bytes[i + 1]} << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

/// One sixel run: the character `count` times, as "!<count><char>" where that is shorter.
void append_run(std::string& out, char sixel, int count) {
    // At three the counted form is no shorter than the plain one; at four it saves a character.
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

std::string sixel_image(console::ConstVideoMemory memory, int pixel_width, int pixel_height) {
    // The picture's pixel under each image pixel.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(pixel_width * pixel_height));
    // Takes the nearest source pixel by integer scaling, without blending, so the image keeps to
    // the palette's four colours.
    for (int y = 0; y < pixel_height; ++y) {
        int sy = y * height / pixel_height;
        for (int x = 0; x < pixel_width; ++x) {
            image[static_cast<std::size_t>(y * pixel_width + x)] =
                static_cast<std::uint8_t>(pixel(memory, x * width / pixel_width, sy));
        }
    }
    // Sixel scrolling off (xterm's mode 8452 keeps the cursor beside the
    // image), so that a picture reaching the last row does not scroll.
    std::string out =
        "\x1b[?8452h\x1bP0;0;0q\"1;1;" + std::to_string(pixel_width) + ';' + std::to_string(pixel_height);
    // Sixel colour components are percentages. Adding 127 rounds to the nearest: 170 becomes 67,
    // where plain division would give 66.
    for (int c = 0; c < 4; ++c) {
        Rgb rgb = palette_colour(c);
        out += '#' + std::to_string(c) + ";2;" + std::to_string((rgb.r * 100 + 127) / 255) + ';' +
               std::to_string((rgb.g * 100 + 127) / 255) + ';' + std::to_string((rgb.b * 100 + 127) / 255);
    }
    // Sixel data goes in bands six pixels high, and each band is drawn once per colour it
    // contains. The last band may be shorter; its rows beyond the image stay unset.
    for (int band = 0; band * 6 < pixel_height; ++band) {
        bool first_colour = true;
        for (int c = 0; c < 4; ++c) {
            std::string line;
            char run_char = 0;
            int run = 0;
            bool used = false;
            for (int x = 0; x < pixel_width; ++x) {
                int bits = 0;
                for (int i = 0; i < 6; ++i) {
                    int y = band * 6 + i;
                    if (y < pixel_height && image[static_cast<std::size_t>(y * pixel_width + x)] == c) {
                        bits |= 1 << i;
                    }
                }
                used = used || bits != 0;
                // The six pixels of a column are a bit mask, top pixel lowest, offset by 63 to be
                // printable. Top and third pixel set give 5, so 'D'; an empty column is '?'.
                char sixel = static_cast<char>(63 + bits);
                if (sixel == run_char) {
                    ++run;
                } else {
                    // The run is zero only before the first column, when there is nothing to write
                    // yet.
                    if (run > 0) append_run(line, run_char, run);
                    run_char = sixel;
                    run = 1;
                }
            }
            if (!used) continue;
            if (run_char != '?') append_run(line, run_char, run);  // blank sixels at the end go unsaid
            // '$' goes back to the left edge of the same band, so that the next colour is laid
            // over the previous ones.
            if (!first_colour) out += '$';
            out += '#' + std::to_string(c) + line;
            first_colour = false;
        }
        // '-' moves on to the next band; after the last one it would move below the image.
        if ((band + 1) * 6 < pixel_height) out += '-';
    }
    // Ends the sixel string first, then resets the mode set at the start.
    out += "\x1b\\\x1b[?8452l";
    return out;
}

std::string kitty_image(console::ConstVideoMemory memory, int cols, int rows) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = palette_colour(pixel(memory, x, y));
            rgb.push_back(c.r);
            rgb.push_back(c.g);
            rgb.push_back(c.b);
        }
    }
    std::string data = base64(rgb);
    // The data goes in pieces of at most 4096 bytes, each its own escape sequence.
    constexpr std::size_t piece = 4096;
    std::string out;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        // Every piece but the last says m=1, more to come. 4096 is a multiple of four, so no
        // base64 group is split between pieces. Data of exactly 8192 characters makes two pieces,
        // the second marked last.
        bool last = at + piece >= data.size();
        out += "\x1b_G";
        // Only the first piece describes the image: transmit and show, 24-bit RGB, size in pixels
        // and in cells. C=1 keeps the cursor where it is, and q=2 stops the terminal's replies,
        // which would otherwise arrive as keyboard input.
        if (at == 0) {
            out += "a=T,f=24,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
                   ",c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",C=1,q=2,";
        }
        out += last ? "m=0;" : "m=1;";
        out.append(data, at, piece);
        out += "\x1b\\";
    }
    return out;
}

// The capital A deletes the visible placements and also lets the terminal free their image data; a
// small one would only remove them from view.
std::string kitty_erase() {
    return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

}  // namespace terminal::graphics
