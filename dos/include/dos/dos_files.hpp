// Files by their DOS names in a directory: case-insensitive look-up of names
// that do not exist as written, "scrn1." as the file SCRN1 without extension,
// and atomic replacement of a written file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "console/roles.hpp"

namespace dos {

/// Whether two names are the same to DOS, which does not tell upper from
/// lower case.
[[nodiscard]] bool same_dos_name(std::string_view a, std::string_view b);

/// The current directory ("." when it cannot be told).
[[nodiscard]] std::filesystem::path current_directory();

/// The path of the file that the DOS name means in `directory`, if any.
[[nodiscard]] std::optional<std::filesystem::path> resolve_dos_name(const std::filesystem::path& directory,
                                                                    std::string_view name);

/// Opens a file for sequential reading; "File not found" (a FatalError whose
/// place names `program` and the file) when it does not exist.
[[nodiscard]] std::unique_ptr<console::InputFile> open_dos_file(const std::filesystem::path& directory,
                                                                std::string_view name,
                                                                std::string_view program);

/// Writes a new file beside the old one and renames it over it; errors map to
/// "Too many files", "Disk Write Protect", "Disk not Ready", "Disk Media Error".
void replace_dos_file(const std::filesystem::path& directory, std::string_view name,
                      std::span<const std::uint8_t> bytes, std::string_view program);

/// Creates a new file whole under the DOS name, never replacing one (a name
/// that exists in any case is reported as existing); failures are reported
/// with their reason, nothing left behind.
[[nodiscard]] console::NewFileResult create_dos_file(const std::filesystem::path& directory,
                                                     std::string_view name,
                                                     std::span<const std::uint8_t> bytes);

}  // namespace dos
