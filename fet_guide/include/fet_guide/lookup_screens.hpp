// The look-up by part number and of the cross reference: its files, where
// its screens stand and the screen it ends with.
#pragma once

#include "console/console_session.hpp"
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace fet_guide {

/// The prompt and the cross-reference screen stand under the general
/// banner; RETURN leads to the FET MENU.
[[nodiscard]] guide_common::LookupScreens lookup_screens(const guide_common::Palette& palette);

/// The result screen of the record found, headed by its application's
/// banner and marked when the cross reference's replacement is approximate;
/// or the cross reference's miss message.
void draw_lookup_result(console::Console& console, const guide_common::Palette& palette,
                        const guide_common::LookupResult& result);

inline constexpr guide_common::GuideLookup guide_lookup{part_number_lookup_files, lookup_screens,
                                                        draw_lookup_result};

}  // namespace fet_guide
