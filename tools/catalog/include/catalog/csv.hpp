// CSV as spreadsheets write it: fields separated by commas, quoted with
// double quotes when they hold a comma, a quote, a line end or edge blanks.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

[[nodiscard]] std::string csv_field(std::string_view text);
[[nodiscard]] std::string csv_row(const std::vector<std::string>& fields);

/// Reads one CSV row (which may span lines inside quotes); nullopt at the end.
/// Throws std::runtime_error on an unterminated quote.
[[nodiscard]] std::optional<std::vector<std::string>> read_csv_row(std::istream& in);

}  // namespace catalog
