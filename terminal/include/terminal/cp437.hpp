// The PC character set on a terminal: the code page itself is the console's
// (console/code_page.hpp); here what a terminal without UTF-8 shows instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/code_page.hpp"

namespace terminal {

using console::append_utf8;
using console::cp437_to_unicode;
using console::unicode_to_cp437;
using console::utf8_length;

/// What a terminal without UTF-8 shows for a character: the name of its
/// line-drawing character ('q' a horizontal line, 'l' an upper-left corner,
/// 'a' a shade, '0' a block, ...; 0 when there is none) and the ASCII
/// character that stands for it otherwise.
struct NarrowForm {
    char line_drawing = 0;
    char ascii = '?';
};
[[nodiscard]] NarrowForm narrow_form(char32_t ch);

}  // namespace terminal
