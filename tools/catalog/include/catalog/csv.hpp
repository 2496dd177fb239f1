// CSV as spreadsheets write it: fields separated by commas, quoted with
// double quotes when they hold a comma, a quote, a line end or edge blanks.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

[[nodiscard]] std::string csv_field(std::string_view text);
[[nodiscard]] std::string csv_row(const std::vector<std::string>& fields);

/// A field as read, with the line (from 1) and column (from 1, in bytes)
/// where it starts.
struct CsvField {
    std::string text;
    std::int64_t line = 1;
    std::int64_t column = 1;
};

/// A quote left open at the end of the input (naming where it was opened),
/// or a row longer than the reader holds (naming where it starts).
struct CsvQuoteError : std::runtime_error {
    CsvQuoteError(std::int64_t line_number, std::int64_t column_number,
                  const std::string& message = "a quote is never closed")
        : std::runtime_error(message), line(line_number), column(column_number) {}
    std::int64_t line;
    std::int64_t column;
};

/// The longest row the reader holds: far beyond any record's, and a bound
/// on what a quote left open in a large file costs.
inline constexpr std::size_t csv_row_limit = std::size_t{1} << 20;

class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}
    /// The next row (which may span lines inside quotes); nullopt at the end.
    /// Throws CsvQuoteError, also for a row of more than csv_row_limit bytes.
    [[nodiscard]] std::optional<std::vector<CsvField>> next_row();

private:
    std::istream& in_;
    std::int64_t line_ = 1;
    std::int64_t column_ = 1;
};

}  // namespace catalog
