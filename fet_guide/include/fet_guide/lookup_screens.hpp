// The look-up by part number and of the cross reference: its files, where
// its screens stand and the data sheet of a record found.
#pragma once

#include "fet_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace fet_guide {

/// The result screen of a record found, headed by its application's banner
/// and marked when the cross reference's replacement is approximate.
void draw_device_data(console::Console& console, const guide_common::Palette& palette,
                      const guide_common::LookupResult& result, const guide_common::FoundRecord& record);

/// The prompt and the cross-reference screen stand under the general
/// banner; RETURN leads to the FET MENU.
inline constexpr guide_common::GuideLookup guide_lookup{part_number_lookup_files, general_box, menu_name,
                                                        draw_device_data};

}  // namespace fet_guide
