// The tool reads the data files straight from the diskette directory: the
// reader over a plain file, no console in between.
#pragma once

#include <filesystem>
#include <string_view>

#include "datafile/data_file_reader.hpp"

namespace catalog {

/// The data file that the DOS name `name` means in `directory` ("File not
/// found" when there is none); error places name the tool.
[[nodiscard]] datafile::DataFileReader open_data_file(const std::filesystem::path& directory,
                                                      std::string_view name);

}  // namespace catalog
