// The look-up by part number and of the cross reference: its files, where
// its screens stand and the screen it ends with.
#pragma once

#include "console/console_session.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace dynavolt_guide {

/// The prompt and the cross-reference screen stand under the general
/// banner; RETURN leads to the DYNAVOLT MENU.
[[nodiscard]] guide_common::LookupScreens lookup_screens(const guide_common::Palette& palette);

/// The device or quad-array screen of the record found, or the cross
/// reference's miss message.
void draw_lookup_result(console::Console& console, const guide_common::Palette& palette,
                        const guide_common::LookupResult& result);

inline constexpr guide_common::GuideLookup guide_lookup{part_number_lookup_files, lookup_screens,
                                                        draw_lookup_result};

}  // namespace dynavolt_guide
