/*
 * Quotes fields for CSV output and reads CSV rows back one character at a time. csv_row joins what
 * csv_field makes and leaves the line end to its caller. The reader carries its line and column
 * from one next_row call to the next, so that each field knows where it starts and an open quote
 * can be reported at its place.
 */
#include "catalog/csv.hpp"

namespace catalog {

std::string csv_field(std::string_view text) {
    // A blank at either end forces quotes as well, so that it visibly belongs to the field.
    bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csv_row(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ',';
        out += csv_field(fields[i]);
    }
    return out;
}

// Gives nullopt only when no byte is left. A blank line is a row of one empty field, and a last
// row without a line end still counts.
std::optional<std::vector<CsvField>> CsvReader::next_row() {
    std::vector<CsvField> fields;
    CsvField field{"", line_, column_};
    bool in_quotes = false;
    bool any = false;
    std::int64_t quote_line = 0;
    std::int64_t quote_column = 0;
    const std::int64_t row_line = line_;
    std::size_t row_bytes = 0;
    int c = 0;
    while ((c = in_.get()) != std::char_traits<char>::eof()) {
        any = true;
        if (++row_bytes > csv_row_limit) {
            throw CsvQuoteError(row_line, 1,
                                "the row is longer than import reads (" + std::to_string(csv_row_limit >> 20) +
                                    " MiB)" + (in_quotes ? "; a quote is left open in it" : ""));
        }
        const char ch = static_cast<char>(c);
        ++column_;
        // Line ends inside quotes are counted too, which keeps later positions right.
        if (ch == '\n') {
            ++line_;
            column_ = 1;
        }
        if (in_quotes) {
            if (ch == '"') {
                if (in_.peek() == '"') {
                    field.text += '"';
                    in_.get();
                    ++column_;
                } else {
                    in_quotes = false;
                }
            } else {
                field.text += ch;
            }
        } else if (ch == '"') {
            in_quotes = true;
            quote_line = line_;
            // The column has already moved past the quote, hence the step back.
            quote_column = column_ - 1;
        } else if (ch == ',') {
            fields.push_back(std::move(field));
            field = CsvField{"", line_, column_};
        } else if (ch == '\n') {
            break;
        } else if (ch != '\r' || in_.peek() != '\n') {
            field.text += ch;
        }
    }
    if (in_quotes) throw CsvQuoteError(quote_line, quote_column);
    if (!any) return std::nullopt;
    fields.push_back(std::move(field));
    return fields;
}

}  // namespace catalog
