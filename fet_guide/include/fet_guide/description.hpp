// The FET guide as the tools see it.
#pragma once

#include <array>
#include <string_view>

#include "fet_guide/characteristic_tables.hpp"
#include "fet_guide/lookup_screens.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/guide_description.hpp"

namespace fet_guide {

namespace fields {
// The names follow the record: part number, package code, the P parameters, section, page and one
// trailing number. With P = 4 that makes 1 + 1 + 4 + 3 = 9 names. Keep the parameters in the order
// of the labels in `data_files`: the compile-time check below compares counts, so two swapped
// names would still compile.
inline constexpr std::array<std::string_view, 9> amplifier{
    "part_number", "package", "igss_max", "noise", "gain", "idss_max", "section", "page", "price"};
inline constexpr std::array<std::string_view, 9> analog_switch{
    "part_number", "package", "rds_on", "crss", "switching_time", "igss_max", "section", "page", "spare"};
inline constexpr std::array<std::string_view, 7> current_regulator{
    "part_number", "package", "limiting_voltage", "regulator_current", "section", "page", "spare"};
inline constexpr std::array<std::string_view, 7> diode{
    "part_number", "package", "reverse_current", "breakdown_voltage", "section", "page", "spare"};
// The longest record: P = 5, which is `max_parameter_count`, gives 10 names.
inline constexpr std::array<std::string_view, 10> dual_amplifier{
    "part_number", "package", "igss_max", "noise", "gain", "idss_max", "offset", "section", "page", "spare"};
inline constexpr std::array<std::string_view, 8> mixer_oscillator{"part_number", "package", "gain", "crss",
                                                                  "idss_max",    "section", "page", "spare"};
inline constexpr std::array<std::string_view, 9> voltage_controlled_resistor{
    "part_number", "package", "rds_on", "igss_max", "crss", "bvgss", "section", "page", "spare"};
// Both fields are texts, and the replacement comes first, matching `replacement_first` in
// `cross_reference_layout`.
inline constexpr std::array<std::string_view, 2> cross_reference{"replacement", "cross_referenced"};
}  // namespace fields

/// The rules of the fields' values, field by field as above: currents and
/// voltages carry the device's polarity (gate values negative and drain
/// values positive for N-channel devices), the other quantities are above 0.
namespace value_rules {
using enum guide_common::ValueRule;
// A rule applies by position, so a parameter inserted into the field names needs its rule at the
// same place. Here `igss_max` at position 2 takes the gate sign and `idss_max` at position 5 the
// channel sign.
inline constexpr std::array<guide_common::ValueRule, 9> amplifier{any,     any, gate, positive, positive,
                                                                  channel, any, any,  any};
// The fourth parameter follows the drain's polarity, as the query text "ID (off) [+ for N
// channel)" has it.
inline constexpr std::array<guide_common::ValueRule, 9> analog_switch{
    any, any, positive, positive, positive, channel, any, any, any};
// Shared by the current regulator and the diode: both have P = 2, so their parameters stand at
// positions 2 and 3 of 7.
inline constexpr std::array<guide_common::ValueRule, 7> two_positive{any, any, positive, positive,
                                                                     any, any, any};
inline constexpr std::array<guide_common::ValueRule, 10> dual_amplifier{
    any, any, gate, positive, positive, channel, positive, any, any, any};
inline constexpr std::array<guide_common::ValueRule, 8> mixer_oscillator{any,     any, positive, positive,
                                                                         channel, any, any,      any};
inline constexpr std::array<guide_common::ValueRule, 9> voltage_controlled_resistor{
    any, any, positive, gate, positive, gate, any, any, any};
}  // namespace value_rules

/// The data files by application (1-7 at 0-6), then the cross reference.
inline constexpr std::array<guide_common::FileDescription, application_count + 1> file_descriptions{{
    {data_files[1].name, guide_common::FileKind::device, fields::amplifier, 0, value_rules::amplifier},
    {data_files[2].name, guide_common::FileKind::device, fields::analog_switch, 0,
     value_rules::analog_switch},
    {data_files[3].name, guide_common::FileKind::device, fields::current_regulator, 0,
     value_rules::two_positive},
    {data_files[4].name, guide_common::FileKind::device, fields::diode, 0, value_rules::two_positive},
    {data_files[5].name, guide_common::FileKind::device, fields::dual_amplifier, 0,
     value_rules::dual_amplifier},
    {data_files[6].name, guide_common::FileKind::device, fields::mixer_oscillator, 0,
     value_rules::mixer_oscillator},
    {data_files[7].name, guide_common::FileKind::device, fields::voltage_controlled_resistor, 0,
     value_rules::voltage_controlled_resistor},
    {cross_reference_file, guide_common::FileKind::cross_reference, fields::cross_reference, 1},
}};
// Evaluated at compile time, so a field list that no longer fits its data file stops the build.
// The cross reference, last in the array, lies outside the loop and is given no value rules.
static_assert([] {
    for (int a = 1; a <= application_count; ++a) {
        // Applications count from 1 but the descriptions from 0: application 1 is entry 0, DATAMP.
        const auto& file = file_descriptions[static_cast<std::size_t>(a - 1)];
        // For DATAMP the right-hand side is 4 + 4 = 8 numbers, which are the 9 fields less the
        // part number.
        if (file.numbers_per_record() != data_files[static_cast<std::size_t>(a)].numbers_per_record() ||
            file.value_rules.size() != file.fields.size())
            return false;
    }
    return true;
}());

/// The searches by application, 1-7; an application with a fixed table has none.
inline constexpr std::array<guide_common::SearchChoice, application_count + 1> search_choices = [] {
    // Entry 0 and the entries of skipped applications keep these initial values, so an application
    // number indexes the array without shifting.
    std::array<guide_common::SearchChoice, application_count + 1> choices{};
    for (int a = 1; a <= application_count; ++a) {
        const auto index = static_cast<std::size_t>(a);
        if (fet_applications[index].fixed_table) continue;
        const ApplicationParameters& parameters = application_parameters[index];
        // The count comes from `data_files` while the loop below uses `application_parameters`; an
        // assertion in tables.hpp keeps the two equal wherever the query's count is not 0.
        choices[index] = {data_files[index].name,
                          data_files[index].parameter_count,
                          fet_applications[index].ordered,
                          fet_applications[index].package_question,
                          parameters.current_params,
                          parameters.current_units,
                          {},
                          result_layout(a)};
        // Starts at 1 because entry 0 is the package type, which gets no limit rule here. For the
        // amplifier p runs from 1 to 4.
        for (int p = 1; p <= parameters.parameter_count; ++p) {
            choices[index].limit_rules[static_cast<std::size_t>(p)] =
                p == fet_applications[index].maximum_only_parameter ? maximum_only_limits
                                                                    : upper_lower_limits;
        }
    }
    return choices;
}();

// `files` and `searches` both have 8 entries but are indexed differently: application 1 is
// `files[0]` and `searches[1]`. The designated initializers must stay in the order in which the
// struct declares its members.
inline constexpr guide_common::GuideDescription description{
    .name = "fet",
    .lookup = guide_lookup,
    .files = file_descriptions,
    .choice_option = "--application",
    .searches = search_choices,
    .match_limit = match_limit,
    .more_than_limit_text = more_than_limit_text,
    .package_names = package_names,
    .complete_file = "",
};

}  // namespace fet_guide
