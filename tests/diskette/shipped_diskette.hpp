// The shipped data diskette, read once the way the guides read it: through
// the data-file reader, record count first, then every record in full.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace diskette_check {

struct DeviceRecord {
    std::string part_number;
    std::vector<float> numbers;  ///< record positions 0, 1, ...
};

/// Two text items, in the order the file holds them.
struct CrossReferenceRecord {
    std::string first;
    std::string second;
};

/// What reading one file gave.
struct FileContents {
    std::string name;
    std::string bytes;         ///< the file as stored
    float declared_count = 0;  ///< the record count at its start
    std::vector<DeviceRecord> devices;
    std::vector<CrossReferenceRecord> cross_references;
    /// The reader reported "Input past end" right after the counted records.
    bool ends_after_records = false;
    /// The fatal error met while reading the counted records, if any.
    std::string read_error;
};

class ShippedDiskette {
public:
    /// Reads every data file of the guides from a copy of the diskette.
    static const ShippedDiskette& get();

    [[nodiscard]] const FileContents& file(std::string_view name) const;

private:
    ShippedDiskette();
    std::map<std::string, FileContents, std::less<>> files_;
};

/// The shipped diskette in the source tree.
[[nodiscard]] std::filesystem::path source_diskette();

}  // namespace diskette_check
