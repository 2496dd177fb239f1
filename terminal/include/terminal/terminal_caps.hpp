// What the terminal can show, found from the environment, the locale and the
// terminal description (terminfo): its colours and from them the display
// adapter the BIOS equipment byte reports, the erase and line-drawing
// abilities the renderer uses, how the graphics screen's picture is shown,
// and whether the terminal can be used at all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/roles.hpp"
#include "terminal/colour.hpp"

namespace terminal {

/// The characters the terminal can show beyond ASCII.
enum class CharacterSet : std::uint8_t {
    utf8,          ///< every character, as UTF-8
    line_drawing,  ///< ASCII and the terminal's line-drawing set (box corners, lines, blocks)
    ascii,         ///< ASCII only
};

/// How the graphics screen's picture reaches the terminal.
enum class PictureMode : std::uint8_t {
    blocks,  ///< block characters, two colours a cell (quadrants or half blocks)
    shades,  ///< one colour a cell, drawn with blanks: no character beyond ASCII
    sixel,   ///< a sixel image
    kitty,   ///< an image in the kitty graphics protocol
};

/// The terminal's line-drawing set, as terminfo describes it.
struct LineDrawing {
    std::string enter;   ///< smacs: switches to the set
    std::string exit;    ///< rmacs: back to ASCII
    std::string enable;  ///< enacs: makes the set available (sent once)
    /// The character to send for each line-drawing name ('q' horizontal line,
    /// 'l' upper-left corner, ...); 0 where the terminal has none.
    std::array<char, 128> map{};
};

struct TerminalCapabilities {
    ColourMode colour_mode = ColourMode::ansi16;
    std::uint8_t equipment_byte = console::equipment::colour_80;
    /// Erasing fills with the current background colour (terminfo bce).
    bool back_colour_erase = false;
    /// Erases characters without moving the cursor (terminfo ech).
    bool erase_characters = false;
    /// Repeats the character before the cursor (terminfo rep).
    bool repeat_character = false;
    CharacterSet charset = CharacterSet::utf8;
    /// Without UTF-8: the locale's character set is Latin-1 (ISO 8859-1),
    /// whose characters 0xA0-0xFF go out as their one byte.
    bool latin1 = false;
    LineDrawing line_drawing{};
    PictureMode picture = PictureMode::blocks;
    /// The bytes that show the ordinary cursor (the PC's underline) and the
    /// larger block of inserting, from the terminal's cursor-style
    /// capabilities (terminfo Ss and Se, DECSCUSR); all empty when it has
    /// none, and the cursor is left as the terminal shows it.
    struct CursorShapes {
        std::string line;
        std::string block;
        std::string reset;  ///< Se: the terminal's own cursor again
        [[nodiscard]] bool available() const { return !line.empty(); }
    } cursor_shapes{};
    /// Why the terminal cannot be used (no cursor addressing); empty when it can.
    std::string refusal;
};

/// A compiled terminfo entry: its names and the standard capabilities by
/// their index in the terminfo tables.
struct Terminfo {
    std::string names;
    std::vector<bool> flags;
    std::vector<int> numbers;  ///< -1: absent
    std::vector<std::optional<std::string>> strings;
    /// The extended (user-defined) string capabilities by name, such as Ss.
    std::map<std::string, std::string, std::less<>> extended_strings;

    [[nodiscard]] bool flag(std::size_t index) const { return index < flags.size() && flags[index]; }
    [[nodiscard]] std::optional<int> number(std::size_t index) const;
    [[nodiscard]] std::optional<std::string> string(std::size_t index) const;
    [[nodiscard]] std::optional<std::string> extended_string(std::string_view name) const;
};

/// Indices of the capabilities used here, in the terminfo tables.
namespace terminfo_index {
inline constexpr std::size_t back_colour_erase = 28;  // bce
inline constexpr std::size_t colours = 13;            // colors
inline constexpr std::size_t cursor_address = 10;     // cup
inline constexpr std::size_t enter_acs = 25;          // smacs
inline constexpr std::size_t erase_chars = 37;        // ech
inline constexpr std::size_t exit_acs = 38;           // rmacs
inline constexpr std::size_t repeat_char = 121;       // rep
inline constexpr std::size_t acs_chars = 146;         // acsc
inline constexpr std::size_t enable_acs = 155;        // enacs
}  // namespace terminfo_index

/// Reads an environment variable; nullptr when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

/// Parses a compiled terminfo entry (legacy or extended number format) with
/// the extended string capabilities behind it; nullopt when it is not well
/// formed.
[[nodiscard]] std::optional<Terminfo> parse_terminfo(std::span<const std::uint8_t> compiled);

/// Finds and reads the compiled terminfo entry of `term` in the usual places
/// ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS, the system directories).
[[nodiscard]] std::optional<Terminfo> find_terminfo(std::string_view term, const EnvLookup& env);

/// Monochrome when NO_COLOR is set to a non-empty value, TERM is unset or
/// "dumb", or the terminal has fewer than 8 colours; otherwise colour, in
/// 24 bits when COLORTERM says so, else 256 or 16 colours as terminfo says.
/// `colours` is the terminfo colour count of TERM (nullopt: unknown).
[[nodiscard]] TerminalCapabilities capabilities_from(const EnvLookup& env, std::optional<int> colours);

/// Everything the terminal can do: the colours as above, the erase and
/// line-drawing abilities from `entry` (nullopt: TERM has no entry here, an
/// ANSI terminal is assumed), the characters from the locale's character
/// set `codeset` (nl_langinfo(CODESET)), the picture from DATALITH_GRAPHICS
/// or the terminal's kind, and the refusal of a terminal without cursor
/// addressing, the cursor shapes from Ss and Se.
[[nodiscard]] TerminalCapabilities capabilities_from(const EnvLookup& env,
                                                     const std::optional<Terminfo>& entry,
                                                     std::string_view codeset);

/// Whether a character set name (nl_langinfo(CODESET)) is UTF-8.
[[nodiscard]] bool is_utf8_codeset(std::string_view codeset);
/// Whether it is Latin-1 (ISO 8859-1).
[[nodiscard]] bool is_latin1_codeset(std::string_view codeset);

/// capabilities_from the process environment, its locale and the installed terminfo.
[[nodiscard]] TerminalCapabilities detect_capabilities();

}  // namespace terminal
