// The shipped data diskette, read once the way the guides read it: through
// the data-file reader, record count first, then every record in full.
#pragma once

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

struct FileLayout {
    std::string_view name;
    int texts;    ///< text items per record
    int numbers;  ///< numbers per record after them
};

/// The files of the diskette and their record layouts.
inline constexpr FileLayout fet_layouts[] = {
    {"DATAMP", 1, 8}, {"DATSWT", 1, 8}, {"DATCR", 1, 6},  {"DATDD", 1, 6},
    {"DATDMP", 1, 9}, {"DATOMX", 1, 7}, {"DATVCR", 1, 8},
};
inline constexpr FileLayout dynavolt_layouts[] = {
    {"DATA1", 1, 8}, {"DATA2", 1, 8}, {"DATA3", 1, 8}, {"DATA4", 1, 8},
    {"DATA5", 1, 8}, {"DATA6", 1, 8}, {"DATA7", 1, 8}, {"DATA8", 1, 9},
};
inline constexpr FileLayout cross_reference_layouts[] = {{"CHECK", 2, 0}, {"XREF", 2, 0}};

class ShippedDiskette {
public:
    /// Reads every file of the three layout lists from a copy of the diskette.
    static const ShippedDiskette& get();

    [[nodiscard]] const FileContents& file(std::string_view name) const;

private:
    ShippedDiskette();
    std::map<std::string, FileContents, std::less<>> files_;
};

/// Faults of the stored text itself, independent of any reader: lines not
/// ended by CR LF, a first line that is not the count of the record lines,
/// record lines that are not `texts` text items followed by `numbers`
/// numbers. The diskette keeps one record to a line. Empty when sound.
std::vector<std::string> layout_faults(const std::string& bytes, int texts, int numbers);

}  // namespace diskette_check
