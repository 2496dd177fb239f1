// The PC character set (code page 437) and Unicode: every one of the 256
// codes as the character the PC shows for it, and the way back for typed and
// pasted text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// The character the PC displays for a code (0 shows as a blank, 255 as a
/// no-break space, 1-31 and 127 as their symbols).
[[nodiscard]] char32_t cp437_to_unicode(std::uint8_t code);

/// The code of a typed character: ASCII as itself, other characters when
/// code page 437 has them (codes 128-255 only, so that no typed symbol turns
/// into a control key).
[[nodiscard]] std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

/// What a terminal without UTF-8 shows for a character: the name of its
/// line-drawing character ('q' a horizontal line, 'l' an upper-left corner,
/// 'a' a shade, '0' a block, ...; 0 when there is none) and the ASCII
/// character that stands for it otherwise.
struct NarrowForm {
    char line_drawing = 0;
    char ascii = '?';
};
[[nodiscard]] NarrowForm narrow_form(char32_t ch);

/// Appends a character as UTF-8.
void append_utf8(std::string& out, char32_t ch);

/// Number of UTF-8 bytes of a character.
[[nodiscard]] int utf8_length(char32_t ch);

}  // namespace platform
