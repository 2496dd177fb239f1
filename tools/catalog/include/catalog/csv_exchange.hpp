// One data file to CSV with a header row named after the fields, and back.
// Whatever import accepts, the guides read back as the same values: export
// of its output gives the same rows.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "catalog/diskette_check.hpp"
#include "catalog/file_layouts.hpp"

namespace catalog {

/// Writes the records of the layout's file (in `directory`) as the guides
/// read them, as CSV. Returns the number of records written. Throws
/// std::runtime_error naming the file when it cannot be read whole. For a
/// terminal (`shown`), every byte of a field is as shown_text shows it.
long long export_csv(const std::filesystem::path& directory, const FileLayout& layout, std::ostream& out,
                     bool shown = false);

/// CSV that import refuses: every problem found, each naming the CSV
/// file, line and column.
struct ImportRefused : std::runtime_error {
    explicit ImportRefused(std::vector<Problem> found);
    std::vector<Problem> problems;
};

/// Reads CSV with the layout's header row (behind a UTF-8 byte-order mark
/// or none) and writes the data file's bytes to `out`, holding one row at
/// a time: the records wait in a temporary file until the count, which
/// comes first, is known. Throws ImportRefused (problems named after
/// `csv_name`; nothing written to `out`) for a malformed row or a value
/// the guides would not read back the same.
void import_csv(const FileLayout& layout, std::istream& in, std::ostream& out,
                std::string_view csv_name = "<stdin>");

}  // namespace catalog
