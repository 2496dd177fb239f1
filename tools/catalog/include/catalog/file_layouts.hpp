// The layouts of the diskette's data files as the catalogue tool sees them:
// which fields a record holds and what they are called in CSV; they are the
// guides' own file descriptions.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "guide_common/guide_description.hpp"

namespace catalog {

using FileKind = guide_common::FileKind;
using FileLayout = guide_common::FileDescription;

/// Every data file of the diskette, guide by guide.
[[nodiscard]] std::span<const FileLayout> file_layouts();

/// The layout of a file by its name (case-insensitive); nullptr if unknown.
[[nodiscard]] const FileLayout* find_layout(std::string_view name);

}  // namespace catalog
