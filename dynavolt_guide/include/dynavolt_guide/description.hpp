// The DYNAVOLT guide as the tools see it.
#pragma once

#include <array>
#include <string_view>

#include "dynavolt_guide/characteristic_tables.hpp"
#include "dynavolt_guide/lookup_screens.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/guide_description.hpp"

namespace dynavolt_guide {

/// The rules of a device record's values (fields as fields::device): BVDSS
/// carries the polarity (negative for P-channel devices), PD, ID and RDS (on)
/// are above 0.
inline constexpr std::array<guide_common::ValueRule, fields::device.size()> device_value_rules = [] {
    using enum guide_common::ValueRule;
    return std::array<guide_common::ValueRule, fields::device.size()>{
        any, any, channel, positive, positive, positive, any, any, any};
}();

/// Categories 2-5 hold the devices of DATA1 by polarity (BVDSS) and power
/// (PD above or below 10 W).
[[nodiscard]] constexpr guide_common::CategoryRule category_rule(int category) {
    constexpr int bvdss = 2;
    constexpr int pd_max = 3;
    constexpr float power_split = 10;
    switch (category) {
        case 2:
            return {bvdss, +1, pd_max, power_split, true};
        case 3:
            return {bvdss, -1, pd_max, power_split, true};
        case 4:
            return {bvdss, +1, pd_max, power_split, false};
        case 5:
            return {bvdss, -1, pd_max, power_split, false};
        default:
            return {};
    }
}

/// The quad arrays' N- and P-channel parts (fields as fields::quad).
inline constexpr guide_common::ChannelParts quad_channel_parts{2, 3, 4, 5, 6};

/// The data files of categories 1-8 (at 0-7), then the cross reference.
inline constexpr std::array<guide_common::FileDescription, category_count + 1> file_descriptions = [] {
    std::array<guide_common::FileDescription, category_count + 1> files{};
    for (int c = 1; c <= category_count; ++c) {
        const DynavoltDataFile& file = data_files[static_cast<std::size_t>(c)];
        files[static_cast<std::size_t>(c - 1)] = {
            file.name,
            guide_common::FileKind::device,
            file.fields(),
            0,
            file.kind == RecordKind::device ? std::span<const guide_common::ValueRule>(device_value_rules)
                                            : std::span<const guide_common::ValueRule>{},
            category_rule(c),
            file.kind == RecordKind::quad ? quad_channel_parts : guide_common::ChannelParts{}};
    }
    files[category_count] = {cross_reference_file, guide_common::FileKind::cross_reference,
                             fields::cross_reference, 0};
    return files;
}();

/// The searches by category, 1-8.
inline constexpr std::array<guide_common::SearchChoice, category_count + 1> search_choices = [] {
    std::array<guide_common::SearchChoice, category_count + 1> choices{};
    for (int c = 1; c <= category_count; ++c) {
        auto& choice = choices[static_cast<std::size_t>(c)];
        choice = {data_files[static_cast<std::size_t>(c)].name,
                  parameter_set(c).count,
                  true,
                  false,
                  parameter_set(c).names,
                  parameter_set(c).units,
                  {},
                  result_layout(c)};
        for (int p = 1; p <= parameter_set(c).count; ++p)
            choice.limit_rules[static_cast<std::size_t>(p)] = limit_rule(c, p);
    }
    return choices;
}();

// The complete file is picked by position: entry 1 of data_files must stay the complete product
// line.
inline constexpr guide_common::GuideDescription description{
    .name = "dynavolt",
    .lookup = guide_lookup,
    .files = file_descriptions,
    .choice_option = "--category",
    .searches = search_choices,
    .match_limit = match_limit,
    .more_than_limit_text = more_than_limit_text,
    .package_names = dynavolt_package_names,
    .complete_file = data_files[1].name,
};

}  // namespace dynavolt_guide
