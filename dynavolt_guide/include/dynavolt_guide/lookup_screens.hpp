// The screens of the look-up by part number that the prompt screen leads to.
#pragma once

#include <span>
#include <string_view>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace dynavolt_guide {

/// The steps of a look-up as the screens show them: "Searching...", the
/// "was not located." line and the cross-reference screen.
[[nodiscard]] guide_common::LookupSteps lookup_screen_steps(DynavoltGuide& guide);

/// The miss message under "Checking the cross reference...", its prompt and
/// the key wait.
void show_cross_reference_miss(DynavoltGuide& guide, std::string_view part_number);

/// The device or quad-array screen of a record found by the look-up, its
/// prompt and the key wait.
void show_data_sheet(DynavoltGuide& guide, const DataSheetLayout& layout, std::string_view part_number,
                     std::span<const float> numbers);

/// What a look-up ended with: the data sheet of the record found, or the
/// cross reference's miss message; ends after the key wait.
void show_lookup_result(DynavoltGuide& guide, const guide_common::LookupResult& result);

}  // namespace dynavolt_guide
