// Line input: the one-line editor and the questions built on it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_session.hpp"

namespace console {

inline constexpr std::string_view default_prompt = "? ";

/// What TAB offers for the line typed so far.
struct Completion {
    std::string fill;                     ///< what the line becomes; empty: it stays
    std::vector<std::string> candidates;  ///< the names that would fit, as many as were kept
    std::size_t more = 0;                 ///< names that fit beyond those kept
};

/// What the modern key style adds to a line edit; the default adds nothing.
struct LineKeys {
    /// ESC ends the edit without a line (otherwise it clears the line).
    bool escape_leaves = false;
    /// TAB fills the line (one candidate, or what they all begin with); a
    /// second TAB in a row that fills nothing lists the candidates on the
    /// rows below, which the next key puts back as they were.
    std::function<Completion(std::string_view line)> complete;
};

/// Writes the prompt, edits one line on the screen until ENTER, leaves the
/// cursor at the start of the next row and returns the raw line.
std::string edit_line(Console& console, std::string_view prompt = default_prompt);
/// edit_line with `keys`; nullopt when ESC left it.
std::optional<std::string> edit_line(Console& console, std::string_view prompt, const LineKeys& keys);

/// A line read as one text item; "?Redo from start" and the prompt again for
/// a comma outside double quotes. An empty line gives the empty text.
std::string input_text(Console& console, std::string_view prompt = default_prompt);
/// input_text with `keys`; nullopt when ESC left it.
std::optional<std::string> input_text(Console& console, std::string_view prompt, const LineKeys& keys);

/// A line read as a number; "?Redo from start" and the prompt again for a
/// line that is not a number. An empty line gives 0.
float input_number(Console& console, std::string_view prompt = default_prompt);
/// input_number with `keys`; nullopt when ESC left it.
std::optional<float> input_number(Console& console, std::string_view prompt, const LineKeys& keys);

}  // namespace console
