// The tool reads the data files straight from the diskette directory: the
// reader over a plain file, no console in between; or over bytes in memory
// (a file about to be written, checked first).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "datafile/data_file_reader.hpp"

namespace catalog {

/// The data file that the DOS name `name` means in `directory` ("File not
/// found" when there is none); error places name the tool.
[[nodiscard]] datafile::DataFileReader open_data_file(const std::filesystem::path& directory,
                                                      std::string_view name);

/// The reader over `bytes`, as the file `name`.
[[nodiscard]] datafile::DataFileReader open_data_bytes(std::string bytes, std::string_view name);

}  // namespace catalog
