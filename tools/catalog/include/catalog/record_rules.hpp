// The rules of a device record's values, and of the records of a guide's
// files taken together, as the guides' descriptions state them: signs by
// polarity, section and page numbers the result tables can show, one data
// sheet for a device held by several files, category files holding the
// devices of their category.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalog/diskette_check.hpp"
#include "catalog/file_layouts.hpp"

namespace catalog {

/// One item of a record line: its text as the file holds it and its column.
struct Item {
    std::string text;
    std::int64_t column = 1;
};

/// One record of a device file as the check read it, a field an item.
struct CheckedRecord {
    std::int64_t line = 0;
    std::vector<Item> items;
    std::string note;  ///< behind each problem of the record
};

/// The records of one device file of a guide.
struct CheckedFile {
    const FileLayout* layout = nullptr;
    std::string path;
    std::vector<CheckedRecord> records;
};

/// The problems of one record's values on their own, `layout` a device
/// file of `guide`.
void check_record_values(const guide_common::GuideDescription& guide, const FileLayout& layout,
                         const std::string& path, const CheckedRecord& record,
                         std::vector<Problem>& problems);

/// The problems between the device files of `guide` (in its order, the
/// look-up's files first).
void check_guide_records(const guide_common::GuideDescription& guide, std::span<const CheckedFile> files,
                         std::vector<Problem>& problems);

}  // namespace catalog
