// The devices of a diskette as rows for pipes and programs: guide, file,
// part number, package name and the file's fields by name, written as
// tab-separated text, CSV or JSON.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "guide_common/guide_description.hpp"

namespace catalog {

struct DeviceRow {
    const guide_common::GuideDescription* guide = nullptr;
    const FileLayout* layout = nullptr;
    Record record;      ///< the fields as the file holds them
    std::string asked;  ///< find: the part number asked for
    bool cross_referenced = false;  ///< find: found as the cross reference's replacement of `asked`
    bool approximate = false;       ///< find: ... marked as an approximate replacement
};

enum class RowFormat { tsv, csv, json };

/// "tsv", "csv" or "json"; throws UsageError for anything else.
[[nodiscard]] RowFormat row_format(std::string_view name);

/// The guide's package name for the package code `code` as the file holds
/// it; empty when the code names none.
[[nodiscard]] std::string package_name(const guide_common::GuideDescription& guide, std::string_view code);

/// The guide whose --guide name is `name`; throws UsageError naming the
/// guides otherwise.
[[nodiscard]] const guide_common::GuideDescription& guide_named(std::string_view name);

/// The guide a data file belongs to.
[[nodiscard]] const guide_common::GuideDescription& guide_of(const FileLayout& layout);

/// The files whose rows list writes: the diskette's device files (those of
/// `guide` or the file `file` only, when given; a cross reference only as
/// `file`), in the guides' order; a file that is not there is left out
/// unless it was asked for.
[[nodiscard]] std::vector<const FileLayout*> diskette_row_files(const std::filesystem::path& directory,
                                                                const guide_common::GuideDescription* guide,
                                                                const FileLayout* file);

/// Every record of `files` as a row, file by file, one at a time. Throws
/// std::runtime_error for a file that cannot be read whole (the rows
/// before the trouble handed over).
void for_each_diskette_row(const std::filesystem::path& directory, std::span<const FileLayout* const> files,
                           const std::function<void(const DeviceRow& row)>& visit);

/// list: the rows of diskette_row_files written as they are read.
void list_diskette_rows(const std::filesystem::path& directory, const guide_common::GuideDescription* guide,
                        const FileLayout* file, RowFormat format, std::ostream& out);

/// Writes rows one at a time: a header row naming the columns (guide, file,
/// part_number, package_name, then every field name of `files` in order of
/// first appearance; "asked", "cross_referenced" and "approximate" first
/// when `with_asked`), one row a device; JSON: an array of objects. A cross
/// reference's rows (`files` a cross reference) are its part numbers by
/// their field names.
class RowWriter {
public:
    RowWriter(RowFormat format, bool with_asked, std::span<const FileLayout* const> files, std::ostream& out);
    void write(const DeviceRow& row);
    /// Ends the output (JSON's closing bracket).
    void finish();

private:
    void write_cells(const std::vector<std::string>& cells);

    RowFormat format_;
    bool with_asked_;
    std::ostream& out_;
    bool cross_ = false;
    std::vector<std::string_view> fields_;
    long long rows_ = 0;
};

/// The rows held, written as a RowWriter writes them, the columns those of
/// their files.
void write_rows(const std::vector<DeviceRow>& rows, RowFormat format, bool with_asked, std::ostream& out);

}  // namespace catalog
