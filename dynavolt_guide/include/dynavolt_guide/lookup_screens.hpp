// The look-up by part number and of the cross reference: the quad arrays
// first, then the complete product line.
#pragma once

#include "dynavolt_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace dynavolt_guide {

/// The device or quad-array screen of a record found.
void draw_record_sheet(console::Console& console, const guide_common::Palette& palette,
                       const guide_common::LookupResult& result, const guide_common::FoundRecord& record);

/// The prompt and the cross-reference screen stand under the general
/// banner; RETURN leads to the DYNAVOLT MENU.
inline constexpr guide_common::GuideLookup guide_lookup{part_number_lookup_files, general_box, menu_name,
                                                        draw_record_sheet};

}  // namespace dynavolt_guide
