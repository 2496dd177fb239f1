// The records of a data file as the guides read them: the record count by
// the guides' rule, then item after item, the text fields as text items and
// the number fields as number items (a number ends at a blank), each kept
// as the file holds it. What export, list, diff, the editing commands and
// the SQLite export work on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/file_layouts.hpp"

namespace catalog {

/// Whether field `field` of the layout's records is a text item.
[[nodiscard]] bool is_text_field(const FileLayout& layout, std::size_t field);

/// The number of leading text fields of the layout's records.
[[nodiscard]] std::size_t text_field_count(const FileLayout& layout);

/// The path of the data file `name` in `directory` for messages: as the
/// directory was given, with the file's own spelling when it exists.
[[nodiscard]] std::string shown_path(const std::filesystem::path& directory, std::string_view name);

/// A failure of the guides' reading code (a console::FatalError, as
/// `message` and `place` give it) as a message naming the file by its path
/// in `directory`: "DIR/DATA1: Input past end in record 27".
[[nodiscard]] std::string read_failure_text(const std::filesystem::path& directory, std::string_view message,
                                            std::string_view place);

using Record = std::vector<std::string>;

struct FileRecords {
    std::string count_text;       ///< the count item as the file holds it
    std::vector<Record> records;  ///< every record the guides read
    /// Items follow the last record the count lets the guides read: the
    /// file holds more than its count says.
    bool items_beyond_count = false;
};

/// Reads the file; throws std::runtime_error naming the path (see
/// shown_path) when it is missing or ends before its counted records.
[[nodiscard]] FileRecords read_file_records(const std::filesystem::path& directory, const FileLayout& layout);

/// Reads the file as read_file_records does, holding one record at a time:
/// `counted` gets the count item as the file holds it and the number of
/// records the guides read, `visit` each record in turn (returning false
/// ends the reading there). Returns whether items follow the last record
/// the count lets the guides read (false when the reading was ended).
bool stream_file_records(const std::filesystem::path& directory, const FileLayout& layout,
                         const std::function<void(std::string_view count_text, std::int64_t records)>& counted,
                         const std::function<bool(Record& record)>& visit);

/// The data file's bytes for these records, as the system writes its files
/// (the count of records, one record a line, CR LF, 0x1A).
[[nodiscard]] std::string data_file_bytes(const FileLayout& layout, const std::vector<Record>& records);

}  // namespace catalog
