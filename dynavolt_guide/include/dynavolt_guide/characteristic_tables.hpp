// The tables of the DYNAVOLT look-up by characteristics: the two parameter
// sets, what an answer of 0 stands for by category and parameter, the
// search texts, and the two result-table layouts (built on the column and
// mask tables) with their legend names.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "dynavolt_guide/tables.hpp"
#include "guide_common/characteristic_query.hpp"
#include "guide_common/result_table.hpp"

namespace dynavolt_guide {

// --- the dialogue -------------------------------------------------------------

/// The category list, the home point of the look-up by characteristics.
inline constexpr guide_common::ChoiceList choice_list{guide_common::choose_technology_lead, category_names,
                                                      category_count, category_list_geometry};

/// The parameters offered for a category: names, units, the end of the list
/// headings and the names the legend line uses.
struct ParameterSet {
    int count = 0;
    std::span<const std::string_view> names;         ///< entries 0 to count; 0 is never offered
    std::span<const std::string_view> units;         ///< entries 0 to count
    std::string_view importance;                     ///< the end of the list headings
    std::span<const std::string_view> legend_names;  ///< entries 0 to count
};

/// The quad parameters 2 to 5 are shortened in the legend line.
inline constexpr std::array<std::string_view, 6> quad_legend_names{"Package Type", "BVDSS",    "ID (MAX)",
                                                                   "RDS (ON)",     "ID (MAX)", "RDS (ON)"};

inline constexpr ParameterSet device_parameter_set{4, device_params, device_units,
                                                   guide_common::importance_only, device_params};
inline constexpr ParameterSet quad_parameter_set{5, quad_params, quad_units,
                                                 guide_common::importance_to_application, quad_legend_names};

[[nodiscard]] constexpr const ParameterSet& parameter_set(int category) {
    return category == quad_category ? quad_parameter_set : device_parameter_set;
}

/// What answers of 0 stand for, for the categories and parameters in the
/// given ranges (both ends included). The first rule that covers a
/// category and parameter decides.
struct ZeroAnswerRule {
    int first_category = 0;
    int last_category = 0;
    int first_parameter = 0;
    int last_parameter = 0;
    guide_common::LimitRule limits;
};

inline constexpr std::array<ZeroAnswerRule, 7> zero_answer_rules{{
    // P-channel categories: BVDSS is negative, 0 is the open upper end.
    {3, 3, 1, 1, {false, 0.0F, -99999.0F}},
    {5, 5, 1, 1, {false, 0.0F, -99999.0F}},
    {1, 7, 1, 4, {false, 99999.0F, 0.0F}},
    // Quad arrays: BVDSS over the whole range; the P-channel current and
    // on-resistance exclude 0.
    {8, 8, 1, 1, {false, 99999.0F, -99999.0F}},
    {8, 8, 2, 3, {false, 99999.0F, 0.0F}},
    {8, 8, 4, 4, {false, -0.00001F, -99999.0F}},
    {8, 8, 5, 5, {false, 99999.0F, 0.00001F}},
}};

/// The limit rule of `parameter` in `category`.
[[nodiscard]] constexpr guide_common::LimitRule limit_rule(int category, int parameter) {
    for (const ZeroAnswerRule& rule : zero_answer_rules) {
        if (category >= rule.first_category && category <= rule.last_category &&
            parameter >= rule.first_parameter && parameter <= rule.last_parameter)
            return rule.limits;
    }
    return {};
}

// --- the search -------------------------------------------------------------------

inline constexpr int match_limit = 15;
inline constexpr std::string_view more_than_limit_text = "...More than 15 Korvantel parts meet your needs.";
inline constexpr std::string_view no_match_help_advice =
    " 3) Keep in mind that this is only as complete as it is current.  If you need   "
    "    additional help with this program, you can call DYNAVOLT Marketing at       "
    "         (555) 010-2718.";

// --- the result tables ----------------------------------------------------------

inline constexpr int result_heading_row = 6;

/// PD (max): whole numbers without a point.
inline constexpr std::array<guide_common::MaskChoice, 2> pd_masks{{
    {guide_common::MaskTest::whole_number, 0.0F, "####"},
    {guide_common::MaskTest::always, 0.0F, "##.#"},
}};
/// RDS (on) by the size of the value.
inline constexpr std::array<guide_common::MaskChoice, 4> rds_masks{{
    {guide_common::MaskTest::at_least, 100.0F, "####"},
    {guide_common::MaskTest::at_least, 10.0F, "##.#"},
    {guide_common::MaskTest::at_least, 1.0F, "#.##"},
    {guide_common::MaskTest::always, 0.0F, ".###"},
}};
/// The P-channel ID of a quad array, negative as a rule.
inline constexpr std::array<guide_common::MaskChoice, 5> p_channel_id_masks{{
    {guide_common::MaskTest::at_least, 100.0F, "####"},
    {guide_common::MaskTest::at_least, 10.0F, "##.#"},
    {guide_common::MaskTest::at_most, -1.0F, "+#.##"},
    {guide_common::MaskTest::at_least, 1.0F, "+#.##"},
    {guide_common::MaskTest::always, 0.0F, "+.###"},
}};

inline constexpr std::array<guide_common::PerRowMask, 2> device_row_masks{{
    {2, pd_masks},
    {4, rds_masks},
}};
inline constexpr std::array<guide_common::PerRowMask, 1> quad_row_masks{{
    {4, p_channel_id_masks},
}};

inline constexpr std::string_view device_heading =
    "PART        PACKAGE         BVDSS     PD      ID       RDS     DATABOOK         "
    "             TYPE                    (max)   (max)     (on)    PAGE NUMBER";
inline constexpr std::string_view quad_heading =
    "PART        PACKAGE     BVDSS    ID     RDS     ID     RDS      DATABOOK        "
    "             TYPE                 (N Chan)       (P Chan)       PAGE NUMBER";

/// The device table of categories 1-7: fields 1 to 4, then section
/// ("Supplement" at -1, the page then left empty) and page.
inline constexpr guide_common::ResultLayout device_layout{
    .heading_row = result_heading_row,
    .heading = device_heading,
    .package_column = 14,
    .package_names = dynavolt_package_names,
    .last_field = device_sheet.sheet.page_position,
    .columns = device_columns,
    .masks = device_masks,
    .per_row_masks = device_row_masks,
    .section_field = device_sheet.sheet.section_position,
    .supplement_page = guide_common::SupplementPage::left_empty,
    .blank_row_before_legend = false,
};

/// The quad table of category 8: fields 1 to 5, then section and page.
inline constexpr guide_common::ResultLayout quad_layout{
    .heading_row = result_heading_row,
    .heading = quad_heading,
    .package_column = 11,
    .package_names = dynavolt_package_names,
    .last_field = quad_sheet.sheet.page_position,
    .columns = quad_columns,
    .masks = quad_masks,
    .per_row_masks = quad_row_masks,
    .section_field = quad_sheet.sheet.section_position,
    .supplement_page = guide_common::SupplementPage::left_empty,
    .blank_row_before_legend = false,
};

[[nodiscard]] constexpr const guide_common::ResultLayout& result_layout(int category) {
    return category == quad_category ? quad_layout : device_layout;
}

/// The banner above the results: the category's own, the general one for quad arrays.
[[nodiscard]] constexpr int result_banner(int category) {
    return category == quad_category ? general_banner_number : category;
}

inline constexpr std::string_view second_priority_text = " = Second Priority";
inline constexpr std::string_view result_prompt = end_prompt;

}  // namespace dynavolt_guide
