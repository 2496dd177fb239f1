// The screens of the look-up by part number that the prompt screen leads to.
#pragma once

#include <string_view>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace dynavolt_guide {

/// Two empty lines and the blinking "Searching...", left open on its row.
void show_searching(DynavoltGuide& guide);
/// Behind "Searching...": the part number was in neither data file.
void show_not_located(DynavoltGuide& guide, std::string_view part_number);

/// The general banner and "Checking the cross reference...".
void show_checking_cross_reference(DynavoltGuide& guide);
/// The miss message under "Checking the cross reference...", its prompt and
/// the key wait.
void show_cross_reference_miss(DynavoltGuide& guide, std::string_view part_number);

/// The device or quad-array screen of a record found by the look-up, its
/// prompt and the key wait.
void show_data_sheet(DynavoltGuide& guide, const DataSheetLayout& layout, std::string_view part_number,
                     std::span<const float> numbers);

/// The package name for a package code; empty for 0 and for codes the
/// table does not hold.
[[nodiscard]] std::string_view package_name(float code);

/// The numbers as the quad-array screen shows them: every value strictly
/// between -0.0001 and 0.0001 set to 0.
void zero_small_values(std::span<float> numbers);

}  // namespace dynavolt_guide
