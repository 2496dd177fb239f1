// Colours on the terminal: how a cell's colours (the PC's, console/palette.hpp)
// become SGR parameters for terminals with 24-bit colour, the 256-colour
// palette, the 16 or the 8 ANSI colours or no colour at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/palette.hpp"

namespace terminal {

using console::Rgb;
using console::vga_colour;

/// What the terminal can show.
enum class ColourMode : std::uint8_t {
    monochrome,  ///< no colours: bright as bold, a lit background as reverse video
    ansi8,       ///< the 8 ANSI colours (SGR 30-37, 40-47): a bright foreground as bold, backgrounds dark
    ansi16,      ///< the 16 ANSI colours (SGR 30-37, 90-97, 40-47, 100-107)
    palette256,  ///< the 6x6x6 cube and grey ramp of the 256-colour palette
    truecolor,   ///< 24-bit colour
};

/// The PC colour (0-15) nearest to a colour.
[[nodiscard]] int nearest_vga(Rgb colour);
/// The entry of the 256-colour palette (16-255, the entries every terminal
/// defines alike) nearest to a colour.
[[nodiscard]] int nearest_palette256(Rgb colour);
/// The ANSI colour number (0-7, +8 for bright) of a PC colour: DOS numbers
/// red and blue the other way round.
[[nodiscard]] int ansi_index(int pc_colour);

/// The drawing attributes of one terminal cell.
struct Pen {
    Rgb fg{};
    Rgb bg{};
    bool blink = false;
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

/// The pen as the terminal will show it: colours rounded to what the mode
/// can show, so that two pens that look alike compare equal.
[[nodiscard]] Pen quantize(const Pen& pen, ColourMode mode);

/// Appends the SGR sequence that changes the terminal from pen `from`
/// (nullopt: unknown, reset first) to pen `to`; nothing when they look alike.
void append_sgr(std::string& out, const std::optional<Pen>& from, const Pen& to, ColourMode mode);

}  // namespace terminal
