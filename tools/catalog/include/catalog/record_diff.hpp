// The differences between two versions of a data file's records, by part
// number: what diff and the editing commands' --dry-run print.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"

namespace catalog {

/// Writes, one line each, prefixed by `label` and ": ", the records of `old`
/// that `now` lacks ("removed"), those whose fields changed ("changed",
/// one line a field with old and new value) and the records of `now` that
/// `old` lacks ("added"), keyed by the layout's typed part number (its
/// k-th record of a part number against the other's k-th). A cross
/// reference's entries are added and removed whole. When the records are
/// the same but in another order, says so. Returns whether they differ.
bool write_record_diff(const FileLayout& layout, std::string_view label, const std::vector<Record>& old,
                       const std::vector<Record>& now, std::ostream& out);

}  // namespace catalog
