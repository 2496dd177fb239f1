#include "terminal/cp437.hpp"

#include <array>
#include <string_view>

namespace terminal {
namespace {

// ASCII stand-ins for codes 0-31 and 128-255, and the line-drawing names
// of those the terminals' line-drawing sets have (a blank: none). Double
// lines use the single ones: the sets have no double lines.
constexpr std::string_view low_ascii = " oo****.oooMFdd*><|!PS-|^v><L-^v";
constexpr std::string_view low_line_drawing = "    `  ~        +,      -.+,  -.";
constexpr std::string_view high_ascii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
constexpr std::string_view high_line_drawing =
    "                "
    "            }   "
    "                "
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl0    "
    "   {            "
    " gzy    f~~   0 ";

}  // namespace

NarrowForm narrow_form(char32_t ch) {
    if (ch >= 32 && ch < 127) return {0, static_cast<char>(ch)};
    std::optional<std::uint8_t> code =
        ch < 32 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch)) : unicode_to_cp437(ch);
    if (ch == U'⌂') return {0, '^'};
    for (int c = 0; c < 32 && !code; ++c) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(c)) == ch) code = static_cast<std::uint8_t>(c);
    }
    if (!code) {
        // Block characters beyond the PC's: the quarters of a cell.
        if (ch >= U'▖' && ch <= U'▟') return {0, '#'};
        return {};
    }
    std::size_t i = *code;
    char ascii = i < 32 ? low_ascii[i] : high_ascii[i - 128];
    char line = i < 32 ? low_line_drawing[i] : high_line_drawing[i - 128];
    return {line == ' ' ? '\0' : line, ascii};
}

}  // namespace terminal
