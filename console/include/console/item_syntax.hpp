// Reading rules shared by line input and the data-file reader: what a number
// item and a text item look like.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace console {

/// Blanks in front of an item are skipped; a blank also ends a number item.
constexpr bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
/// A text item in double quotes may hold commas.
inline constexpr char text_quote = '"';

/// The longest number at the very start of `text`: optional sign, digits
/// with an optional point (at least one digit), an optional exponent (E or
/// D, optional sign, digits). `length` is 0 when the text does not start
/// with a number. The value is the float nearest to the decimal value; beyond
/// the range of a float it is the largest float of that sign, below the
/// smallest denormal it is 0.
struct NumberScan {
    float value = 0.0F;
    std::size_t length = 0;
};
[[nodiscard]] NumberScan scan_number(std::string_view text);

/// A number item in ordinary decimal notation (optional sign, digits, point,
/// exponent with E or D), surrounding blanks allowed; nullopt when the text
/// is not a number. An empty text gives 0.
[[nodiscard]] std::optional<float> parse_number(std::string_view text);

/// The value of a number item of a data file (no blanks in it): the number
/// it starts with, 0 when it does not start with one.
[[nodiscard]] float number_item_value(std::string_view item);

/// number_item_value for an item that lies in a buffer with at least 8
/// readable bytes from item.data() on (the reader's padded buffer): the
/// short forms of the data files ("-6.745", "3325") are converted without a
/// loop over the characters.
[[nodiscard]] float number_item_value_padded(std::string_view item);

/// A typed line read as one text item: blanks in front skipped, a text in
/// double quotes taken without them; nullopt when the line holds a comma
/// outside double quotes, or anything but blanks behind the closing quote.
/// A quote opened and not closed runs to the end of the line.
[[nodiscard]] std::optional<std::string> parse_text_line(std::string_view line);

}  // namespace console
