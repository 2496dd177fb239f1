// Line input: the one-line editor and the questions built on it.
#pragma once

#include <string>
#include <string_view>

#include "console/console_session.hpp"

namespace console {

inline constexpr std::string_view default_prompt = "? ";

/// Writes the prompt, edits one line on the screen until ENTER, leaves the
/// cursor at the start of the next row and returns the raw line.
std::string edit_line(Console& console, std::string_view prompt = default_prompt);

/// A line read as one text item; "?Redo from start" and the prompt again for
/// a comma outside double quotes. An empty line gives the empty text.
std::string input_text(Console& console, std::string_view prompt = default_prompt);

/// A line read as a number; "?Redo from start" and the prompt again for a
/// line that is not a number. An empty line gives 0.
float input_number(Console& console, std::string_view prompt = default_prompt);

}  // namespace console
