// The PC character set (code page 437) and Unicode: every one of the 256
// codes as the character the PC shows for it, the way back for typed and
// pasted text, and UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

/// The character the PC displays for a code (0 shows as a blank, 255 as a
/// no-break space, 1-31 and 127 as their symbols).
[[nodiscard]] char32_t cp437_to_unicode(std::uint8_t code);

/// The code of a typed character: ASCII as itself, other characters when
/// code page 437 has them (codes 128-255 only, so that no typed symbol turns
/// into a control key).
[[nodiscard]] std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

/// Appends a character as UTF-8.
void append_utf8(std::string& out, char32_t ch);

/// Number of UTF-8 bytes of a character.
[[nodiscard]] int utf8_length(char32_t ch);

/// Text in code page 437 as UTF-8, every code as the PC shows it.
[[nodiscard]] std::string cp437_to_utf8(std::string_view text);

}  // namespace console
