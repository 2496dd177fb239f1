// Writing a data file of the diskette: the record count on its own line, one
// record a line, CR LF line ends and the end-of-file byte 0x1A, the way the
// system writes its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/file_layouts.hpp"

namespace catalog {

/// A text item as the reader takes it back unchanged: always in double quotes
/// (as the diskette's files hold them), so commas and blanks survive. Texts
/// with a double quote cannot be stored; throws std::invalid_argument.
[[nodiscard]] std::string data_text_item(std::string_view text);

/// Why `value` cannot be written as field `field` of a record of `layout`
/// so that the guides' reader reads back the same value: a text with a
/// double quote, CR, LF or 0x1A, or longer than the reader keeps whole; a
/// number field that is not one number item (empty, blanks, separators, or
/// not a number, or beyond what single precision holds: see
/// single_precision_refusal). nullopt when it can.
[[nodiscard]] std::optional<std::string> value_refusal(const FileLayout& layout, std::size_t field,
                                                       std::string_view value);

/// Why the number text `text` (a number item) does not keep its value in
/// the guides' single precision: larger than 3.402823E+38, or not 0 but
/// smaller than the smallest number it holds so that it reads as 0.
/// nullopt when it keeps it, or when `text` is no plain number.
[[nodiscard]] std::optional<std::string> single_precision_refusal(std::string_view text);

/// The first line of a data file of `record_count` records.
[[nodiscard]] std::string count_line(long long record_count);

/// One record's line: the text items (quoted) and the number items
/// (written as they are), CR LF; `text_count` of the leading fields are
/// texts.
[[nodiscard]] std::string record_line(const std::vector<std::string>& fields, std::size_t text_count);

/// The byte that ends a data file.
inline constexpr char end_of_file_byte = '\x1a';

class DataFileWriter {
public:
    explicit DataFileWriter(long long record_count);
    /// One record: the text items (quoted) and the number items
    /// (written as they are); `text_count` of the leading fields are texts.
    void add_record(const std::vector<std::string>& fields, std::size_t text_count);
    /// The whole file, closed with 0x1A.
    [[nodiscard]] std::string finish();

private:
    std::string out_;
};

}  // namespace catalog
