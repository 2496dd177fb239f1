/*
 * Builds the text of a data file and says why a value cannot stand in one. The text is a count
 * line, the record lines and an end-of-file byte, which DataFileWriter gathers in memory in that
 * order. Values should pass value_refusal before record_line gets them: a quote in a text field
 * makes data_text_item throw, and number fields are written unchecked.
 */
#include "catalog/data_file_format.hpp"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "catalog/file_records.hpp"
#include "console/item_syntax.hpp"
#include "datafile/data_file_reader.hpp"

namespace catalog {

std::string data_text_item(std::string_view text) {
    if (text.find('"') != std::string_view::npos) {
        throw std::invalid_argument("a text item cannot hold a double quote: " + std::string(text));
    }
    return "\"" + std::string(text) + "\"";
}

// Judges range only. Text that starts with no number gives nullopt, so value_refusal tests for a
// number first.
std::optional<std::string> single_precision_refusal(std::string_view text) {
    // The number the item starts with, at double precision: the exponent
    // may be written with D as well as E.
    std::string normal(text);
    for (char& c : normal) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    const char* begin = normal.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || std::isnan(value)) return std::nullopt;
    // Tested at double precision, where 1E39 is still an ordinary number to compare; one beyond
    // double becomes infinity and is refused as well.
    if (std::fabs(value) > static_cast<double>(FLT_MAX))
        return "is beyond single precision (the guides hold at most 3.402823E+38)";
    // A written zero passes; only a nonzero number that the guides' reading turns into 0 is
    // refused.
    if (value != 0.0 && console::number_item_value(text) == 0.0F)
        return "is too small for single precision (the guides read it as 0)";
    return std::nullopt;
}

std::optional<std::string> value_refusal(const FileLayout& layout, std::size_t field,
                                         std::string_view value) {
    const std::string name(layout.fields[field]);
    if (is_text_field(layout, field)) {
        if (value.find_first_of(std::string_view("\"\r\n\x1a", 4)) != std::string_view::npos)
            return name + " holds a double quote, CR, LF or 0x1A, which end a text item of a data file";
        // The reader keeps the text of a quoted item whole up to its buffer.
        if (value.size() + 16 > datafile::DataFileReader::buffer_size)
            return name + " is longer than the guides read";
        return std::nullopt;
    }
    if (value.empty()) return name + " is empty; a number field needs a number";
    if (value.size() + 16 > datafile::DataFileReader::buffer_size)
        return name + " is longer than the guides read";
    // A comma, blank or line end is refused here whatever parse_number makes of it, as number
    // fields are written without quotes.
    if (value.find_first_of(std::string_view(" \t,\"\r\n\x1a", 7)) != std::string_view::npos ||
        !console::parse_number(value)) {
        return name + " is not a number";
    }
    if (auto why = single_precision_refusal(value)) return name + " " + *why;
    return std::nullopt;
}

std::string count_line(long long record_count) {
    return std::to_string(record_count) + "\r\n";
}

// The first text_count fields are quoted and the rest written as they stand: A1 and 3 with a
// text_count of 1 give "A1",3.
std::string record_line(const std::vector<std::string>& fields, std::size_t text_count) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) line += ',';
        line += i < text_count ? data_text_item(fields[i]) : fields[i];
    }
    return line + "\r\n";
}

// The count goes out first and is not compared with the records added later, so the caller must
// know it beforehand.
DataFileWriter::DataFileWriter(long long record_count) : out_(count_line(record_count)) {}

void DataFileWriter::add_record(const std::vector<std::string>& fields, std::size_t text_count) {
    out_ += record_line(fields, text_count);
}

// Moves the text out, so the writer is spent afterwards.
std::string DataFileWriter::finish() {
    out_ += end_of_file_byte;
    return std::move(out_);
}

}  // namespace catalog
