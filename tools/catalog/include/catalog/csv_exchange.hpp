// One data file to CSV with a header row named after the fields, and back.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "catalog/file_layouts.hpp"

namespace catalog {

/// Writes the records of `file_name` (in `directory`) as CSV. Returns the
/// number of records written.
long long export_csv(const std::filesystem::path& directory, const FileLayout& layout, std::ostream& out);

/// Reads CSV with the layout's header row and returns the data file's bytes.
/// Throws std::runtime_error naming the CSV line for a malformed row.
[[nodiscard]] std::string import_csv(const FileLayout& layout, std::istream& in);

}  // namespace catalog
