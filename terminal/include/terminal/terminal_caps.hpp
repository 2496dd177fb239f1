// What the terminal can show, found from the environment, the locale and the
// terminal description (terminfo): its colours and from them the display
// adapter the BIOS equipment byte reports, the erase and line-drawing
// abilities the renderer uses, how the graphics screen's picture is shown,
// and whether the terminal can be used at all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/roles.hpp"
#include "terminal/colour.hpp"
#include "terminal/session.hpp"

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
    /// Hide and show the cursor (civis, cnorm); both empty where the
    /// terminal cannot hide it.
    std::string cursor_hide = "\x1b[?25l";
    std::string cursor_show = "\x1b[?25h";
    /// What the session switches on and off (the alternate screen, autowrap,
    /// bracketed paste, mouse reports).
    ModeSequences modes{};
    /// Why the terminal cannot be used (no cursor addressing); empty when it can.
    std::string refusal;
    /// What the user is told before drawing (TERM has no entry here); empty when nothing.
    std::string warning;
};

/// What a terminal's description says, as far as drawing here needs it:
/// read from its terminfo entry through the terminfo library
/// (read_terminfo), or the built-in description of a plain ANSI terminal
/// (ansi_description). Strings are empty where the entry has none, with
/// their padding taken off; the parametrised ones are worked out already.
struct TerminalDescription {
    std::string names;  ///< every name of the entry, '|' between them
    int colours = -1;   ///< colors; -1: absent
    /// Colours given as 24-bit values (the extended flags RGB or Tc).
    bool direct_colour = false;
    bool back_colour_erase = false;  ///< bce
    bool cursor_address = false;     ///< cup
    /// cup places the cursor with CSI row ; column H, the form the renderer sends.
    bool ansi_cursor_address = false;
    bool erase_characters = false;  ///< ech
    bool repeat_character = false;  ///< rep
    std::string acs_chars, enter_acs, exit_acs, enable_acs;  ///< acsc, smacs, rmacs, enacs
    std::string cursor_invisible, cursor_normal;             ///< civis, cnorm
    std::string enter_ca, exit_ca;                           ///< smcup, rmcup
    std::string autowrap_off, autowrap_on;                   ///< rmam, smam
    std::string attributes_off;                              ///< sgr0
    /// cup to the last row's first column (a row far below: terminals stop at their last).
    std::string bottom_left;
    std::string paste_on, paste_off;      ///< the extended BE, BD
    std::string paste_start, paste_end;   ///< the extended PS, PE: what a paste is wrapped in
    std::string key_mouse;                ///< kmous: what a mouse report starts with
    std::string mouse_modes;              ///< the extended XM with 1: the mouse modes it asks for
    std::string cursor_line, cursor_block;  ///< the extended Ss with 3 and 1 (DECSCUSR styles)
    std::string cursor_reset;               ///< the extended Se
};

/// Reads the terminfo entry of `term` through the terminfo library, so that
/// TERMINFO, TERMINFO_DIRS, ~/.terminfo and the hashed and extended
/// databases count as in every curses program; nullopt when there is none.
/// Nothing is printed and nothing ends the program.
[[nodiscard]] std::optional<TerminalDescription> read_terminfo(const std::string& term);

/// The description the program draws with where TERM has no entry: cursor
/// addressing, 8 colours with bold, erasing in the current colours, no
/// alternate screen, no REP, no bracketed paste, no mouse.
[[nodiscard]] TerminalDescription ansi_description();

/// Reads an environment variable; nullptr when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

/// The colours: monochrome when NO_COLOR is set to a non-empty value or
/// the terminal has fewer than 8 colours; otherwise 24 bits when COLORTERM
/// says so (truecolor, 24bit) or the description does, the 256-colour
/// palette with 256 colours or more, 16 colours with 16, and 8 colours
/// (bright foregrounds as bold) below.
[[nodiscard]] TerminalCapabilities colours_from(const EnvLookup& env, int colours, bool direct_colour);

/// Everything the terminal can do: the colours as above, the erase,
/// line-drawing, cursor, screen and input modes from `entry` (nullopt: TERM
/// has no entry here; drawn with ansi_description and warned about), the
/// characters from the locale's character set `codeset`
/// (nl_langinfo(CODESET)), the picture from DATALITH_GRAPHICS or the
/// terminal's kind, and the refusal of a terminal without cursor addressing.
[[nodiscard]] TerminalCapabilities capabilities_from(const EnvLookup& env,
                                                     const std::optional<TerminalDescription>& entry,
                                                     std::string_view codeset);

/// Whether a character set name (nl_langinfo(CODESET)) is UTF-8.
[[nodiscard]] bool is_utf8_codeset(std::string_view codeset);
/// Whether it is Latin-1 (ISO 8859-1).
[[nodiscard]] bool is_latin1_codeset(std::string_view codeset);

/// capabilities_from the process environment, its locale and TERM's terminfo entry.
[[nodiscard]] TerminalCapabilities detect_capabilities();

}  // namespace terminal
