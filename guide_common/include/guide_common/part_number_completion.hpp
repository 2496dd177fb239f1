// Completion of a part number being typed: the part numbers that a guide's
// data files and cross reference hold, found in one streaming pass.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console_session.hpp"
#include "console/line_input.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace guide_common {

/// The most names a completion keeps; the others are only counted.
inline constexpr std::size_t completion_names_kept = 2000;

/// What TAB offers for `typed`: the part numbers (of the data files, and the
/// cross-referenced ones of the cross reference) that begin with `typed` as
/// the look-up normalises it, in text order, the first `kept` of them kept
/// and the rest counted; the line is filled with the only one, or with the
/// longer text that all of them begin with. Names that no look-up can find
/// (not in their normalised form) are left out.
[[nodiscard]] console::Completion complete_part_number(console::Console& console,
                                                       const PartNumberLookup& lookup, std::string_view typed,
                                                       std::size_t kept = completion_names_kept);

}  // namespace guide_common
