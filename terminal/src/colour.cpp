/*
 * Fits a pen's RGB colours to what a terminal's colour mode can show, and writes the SGR sequences
 * that switch between pens. Colours are matched by squared RGB distance, either to the 16 PC
 * colours or to the cube and greys of the 256-colour palette. PC colour numbers are then reordered
 * into ANSI ones for the escape codes. quantize gives the pen as it will look, while append_sgr
 * emits only what differs between two pens.
 */
#include "terminal/colour.hpp"

#include <array>
#include <limits>

namespace terminal {
namespace {

using console::vga_palette;

constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};

int distance(Rgb a, Rgb b) {
    int dr = a.r - b.r;
    int dg = a.g - b.g;
    int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The index must be 16-255, as lower ones would break the cube arithmetic. From 232 up it is a
// grey, 8 to 238 in steps of 10; below that it is 16 + 36r + 6g + b. So 196 leaves 180, which
// gives levels 5, 0, 0: pure red.
Rgb palette256_colour(int index) {
    if (index >= 232) {
        auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    int i = index - 16;
    return {static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(i / 36)]),
            static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>((i / 6) % 6)]),
            static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(i % 6)])};
}

int luminance(Rgb c) {
    // The weights add up to 1000 and the sum is left undivided, so results are only good for
    // comparing with each other.
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

// The look of a cell on a terminal without colours.
struct MonoLook {
    bool bold;
    bool reverse;
};

// Reverse is chosen when the background is not black and at least as light as the foreground. Bold
// depends on the lighter of the two colours, whichever side it is on, being lighter than PC colour
// 7.
MonoLook mono_look(const Pen& pen) {
    bool reverse = !(pen.bg == Rgb{}) && luminance(pen.bg) >= luminance(pen.fg);
    Rgb bright = reverse ? pen.bg : pen.fg;
    return {luminance(bright) > luminance(vga_palette[7]), reverse};
}

/// Whether a colour is one of the PC's bright eight.
bool is_bright(Rgb colour) {
    return nearest_vga(colour) >= 8;
}

void add_param(std::string& params, const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
}

std::string colour_param(Rgb c, bool background, ColourMode mode) {
    switch (mode) {
        case ColourMode::truecolor:
            return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' +
                   std::to_string(c.g) + ';' + std::to_string(c.b);
        case ColourMode::palette256:
            return std::string(background ? "48;5;" : "38;5;") + std::to_string(nearest_palette256(c));
        case ColourMode::ansi8:
            // Eight colours: brightness is the bold attribute's.
            return std::to_string((background ? 40 : 30) + (ansi_index(nearest_vga(c)) & 7));
        case ColourMode::ansi16:
        case ColourMode::monochrome: {
            int ansi = ansi_index(nearest_vga(c));
            // ANSI colours 8-15 have their own codes, 90-97 and 100-107. PC colour 12 becomes ANSI
            // 9, so 91 as a foreground and 101 as a background.
            int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
            return std::to_string(base + (ansi & 7));
        }
    }
    return {};
}

}  // namespace

int nearest_vga(Rgb colour) {
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        int d = distance(colour, vga_palette[static_cast<std::size_t>(i)]);
        // The strict comparison lets the lowest index win a tie.
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

int nearest_palette256(Rgb colour) {
    // Entries 0-15 are never chosen, since terminals commonly let the user redefine them.
    int best = 16;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 16; i < 256; ++i) {
        int d = distance(colour, palette256_colour(i));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// Swaps bits 0 and 2, because the PC has blue in the lowest bit and ANSI has red there; green and
// brightness stay put. PC 1 becomes 4, and 12 becomes 9.
int ansi_index(int pc_colour) {
    int c = pc_colour & 15;
    return (c & 0b1010) | ((c & 1) << 2) | ((c & 4) >> 2);
}

Pen quantize(const Pen& pen, ColourMode mode) {
    switch (mode) {
        case ColourMode::truecolor:
            return pen;
        case ColourMode::palette256:
            return {palette256_colour(nearest_palette256(pen.fg)),
                    palette256_colour(nearest_palette256(pen.bg)), pen.blink};
        case ColourMode::ansi16:
            return {vga_colour(nearest_vga(pen.fg)), vga_colour(nearest_vga(pen.bg)), pen.blink};
        case ColourMode::ansi8:
            // A bright foreground is shown in bold; a background only dark.
            return {vga_colour(nearest_vga(pen.fg)), vga_colour(nearest_vga(pen.bg) & 7), pen.blink};
        case ColourMode::monochrome: {
            MonoLook look = mono_look(pen);
            Rgb lit = look.bold ? vga_palette[15] : vga_palette[7];
            if (look.reverse) return {Rgb{}, lit, pen.blink};
            return {lit, Rgb{}, pen.blink};
        }
    }
    return pen;
}

// Without a previous pen the terminal's state is unknown, so the sequence starts with a reset and
// then sets what is needed. Outside monochrome, colours are compared as given, so pens already
// quantized for the mode avoid codes that change nothing visible. In ansi8, going from PC
// foreground 4 to 12 on the same background appends "1;31".
void append_sgr(std::string& out, const std::optional<Pen>& from, const Pen& to, ColourMode mode) {
    std::string params;
    if (mode == ColourMode::monochrome) {
        MonoLook want = mono_look(to);
        if (from) {
            MonoLook have = mono_look(*from);
            if (have.bold != want.bold) add_param(params, want.bold ? "1" : "22");
            if (have.reverse != want.reverse) add_param(params, want.reverse ? "7" : "27");
            if (from->blink != to.blink) add_param(params, to.blink ? "5" : "25");
        } else {
            add_param(params, "0");
            if (want.bold) add_param(params, "1");
            if (want.reverse) add_param(params, "7");
            if (to.blink) add_param(params, "5");
        }
    } else {
        if (!from) add_param(params, "0");
        if (mode == ColourMode::ansi8) {
            const bool bright = is_bright(to.fg);
            // After a reset bold is already off, so without a previous pen only a bright
            // foreground needs a code.
            if (from ? is_bright(from->fg) != bright : bright) add_param(params, bright ? "1" : "22");
        }
        if (!from || !(from->fg == to.fg)) add_param(params, colour_param(to.fg, false, mode));
        if (!from || !(from->bg == to.bg)) add_param(params, colour_param(to.bg, true, mode));
        if (from ? from->blink != to.blink : to.blink) add_param(params, to.blink ? "5" : "25");
    }
    // An SGR sequence without parameters means a full reset, so equal pens must write nothing at
    // all.
    if (params.empty()) return;
    out += "\x1b[";
    out += params;
    out += 'm';
}

}  // namespace terminal
