// The screens of the look-up by part number and of the cross reference.
#pragma once

#include <span>
#include <string_view>

#include "fet_guide/fet_guide.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace fet_guide {

/// The FET look-up: the seven data files in order, then `CHECK`.
[[nodiscard]] guide_common::PartNumberLookup fet_part_number_lookup();

/// The steps of a look-up as the screens show them: "Searching...", the
/// "was not located." message and the cross-reference screen.
[[nodiscard]] guide_common::LookupSteps lookup_screen_steps(FetGuide& guide);

/// The result screen for a record of `application`'s file (its numbers,
/// positions from 0), headed by the application banner; ends after a key.
void show_device_data(FetGuide& guide, int application, std::string_view part_number,
                      std::span<const float> numbers, bool approximate);

/// The rest of the cross-reference screen when it holds no replacement for
/// `part_number`; ends after a key.
void show_cross_reference_miss(FetGuide& guide, std::string_view part_number);

/// What a look-up ended with: the result screen of the record found (with
/// the approximate-replacement mark as the cross reference left it), or the
/// cross reference's miss message; ends after the key wait.
void show_lookup_result(FetGuide& guide, const guide_common::LookupResult& result);

}  // namespace fet_guide
