// The layouts of the diskette's data files as the catalogue tool sees them:
// which fields a record holds and what they are called in CSV.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace catalog {

enum class FileKind {
    device,           ///< record count, then records of a part number and numbers
    cross_reference,  ///< record count, then records of two part numbers
};

struct FileLayout {
    std::string_view name;  ///< DOS file name, e.g. "DATAMP"
    FileKind kind;
    std::vector<std::string_view> fields;  ///< CSV column names, in record order
    /// Index in `fields` of the part number a user types (device files: 0).
    int typed_field = 0;
};

/// Every data file of the diskette, FET files first.
[[nodiscard]] std::span<const FileLayout> file_layouts();

/// The layout of a file by its name (case-insensitive); nullptr if unknown.
[[nodiscard]] const FileLayout* find_layout(std::string_view name);

}  // namespace catalog
