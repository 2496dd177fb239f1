// Reading rules shared by line input and the data-file reader: what a number
// item and a text item look like.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

/// A number item in ordinary decimal notation (optional sign, digits, point,
/// exponent with E or D), surrounding blanks allowed; nullopt when the text
/// is not a number. An empty text gives 0.
[[nodiscard]] std::optional<float> parse_number(std::string_view text);

/// A typed line read as one text item: blanks in front skipped, a text in
/// double quotes taken without them; nullopt when the line holds a comma
/// outside double quotes.
[[nodiscard]] std::optional<std::string> parse_text_line(std::string_view line);

}  // namespace console
