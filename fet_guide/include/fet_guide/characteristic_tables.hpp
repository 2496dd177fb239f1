// The tables of the FET look-up by characteristics: what the dialogue asks
// per application, the package list of the package question, the search
// texts, the result-table layouts (built on the column and mask tables),
// the legend names and the fixed VOLTAGE CONTROLLED RESISTOR table.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "fet_guide/tables.hpp"
#include "guide_common/characteristic_query.hpp"
#include "guide_common/result_table.hpp"

namespace fet_guide {

// --- the dialogue -------------------------------------------------------------

/// What the dialogue does for one application.
struct FetApplication {
    int maximum_only_parameter = 0;  ///< the parameter asked only for a MAXIMUM; 0: none
    bool package_question = false;   ///< asked, and the devices tested for the package
    bool ordered = true;             ///< false: the devices stay in file order
    bool fixed_table = false;        ///< no dialogue: the fixed table is shown
};

/// Per application, 1-7.
inline constexpr std::array<FetApplication, application_count + 1> fet_applications{{
    {},
    {1, true, true, false},   // AMPLIFIER
    {0, true, true, false},   // ANALOG SWITCH
    {0, false, true, false},  // CURRENT REGULATOR
    {0, false, true, false},  // DIODES
    {1, false, true, false},  // DUAL AMPLIFIER
    {0, true, false, false},  // MIXER/OSCILLATOR
    {0, false, false, true},  // VOLTAGE CONTROLLED RESISTOR
}};

/// An answer of 0 to the MAXIMUM question means no limit on the negative
/// side; the lower limit is then 0.
inline constexpr guide_common::LimitRule maximum_only_limits{true, -99999.0F, 0.0F};
/// An UPPER answer of 0 means no upper limit; a LOWER answer of 0 stays 0.
inline constexpr guide_common::LimitRule upper_lower_limits{false, 99999.0F, 0.0F};

/// Item k of the application and parameter lists stands on row k + 13.
inline constexpr std::array<int, application_count + 1> list_rows = [] {
    std::array<int, application_count + 1> rows{};
    for (int item = 1; item <= application_count; ++item)
        rows[static_cast<std::size_t>(item)] = item + list_row_offset;
    return rows;
}();
inline constexpr guide_common::ListGeometry list_geometry{list_rows, list_marker_column, list_text_column};

/// The application list, the first screen of the look-up by characteristics.
inline constexpr guide_common::ChoiceList choice_list{guide_common::choose_application_lead,
                                                      application_names, application_count, list_geometry};

// --- the package question -------------------------------------------------------

/// One line of the package list: a name text and a code text, 20 characters together.
struct PackageLine {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::array<PackageLine, 15> package_list{{
    {"        TO-18", "      1"},
    {"        TO-39", "      2"},
    {"        TO-52", "      3"},
    {"        TO-71", "      4"},
    {"        TO-72", "      5"},
    {"        TO-78", "      6"},
    {"        TO-92", "      7"},
    {"        TO-99", "      8"},
    {"       SOT-23", "      9"},
    {"       SOT-143", "    10"},
    {"      SOIC-8", "      11"},
    {"   16P PLASTIC", "    12"},
    {"   16P CERAMIC", "    13"},
    {"   14P SURFACE", "    14"},
    {" 16P FLAT PACK", "    15"},
}};

// --- the search -------------------------------------------------------------------

inline constexpr int match_limit = 12;
inline constexpr std::string_view more_than_limit_text = "...More than 12 Korvantel parts meet your needs.";
inline constexpr std::string_view no_match_help_advice =
    " 3) Keep in mind that this is only as complete as it is current.  If you need   "
    "    additional help with this program, you can call FET Marketing at            "
    "    (555) 010-3141.";

// --- the result tables ----------------------------------------------------------

inline constexpr int result_heading_row = 7;
inline constexpr std::string_view result_prompt = "Type any key to return to FET menu.";

/// Gate currents and IDSS: the mask by the size of the value.
inline constexpr std::array<guide_common::MaskChoice, 4> magnitude_masks{{
    {guide_common::MaskTest::magnitude_at_least, 100.0F, "+####"},
    {guide_common::MaskTest::magnitude_at_least, 10.0F, "+##.#"},
    {guide_common::MaskTest::magnitude_at_least, 1.0F, "+#.##"},
    {guide_common::MaskTest::always, 0.0F, "+.###"},
}};
/// Amplifier noise: whole numbers without a point.
inline constexpr std::array<guide_common::MaskChoice, 2> whole_number_masks{{
    {guide_common::MaskTest::whole_number, 0.0F, "####"},
    {guide_common::MaskTest::always, 0.0F, "##.#"},
}};
/// Mixer/oscillator Crss; the test is one-sided, a negative value gets the second mask.
inline constexpr std::array<guide_common::MaskChoice, 2> mixer_crss_masks{{
    {guide_common::MaskTest::at_least, 1.0F, "##.#"},
    {guide_common::MaskTest::always, 0.0F, "#.##"},
}};
/// Mixer/oscillator IDSS; one-sided like Crss.
inline constexpr std::array<guide_common::MaskChoice, 2> mixer_idss_masks{{
    {guide_common::MaskTest::at_least, 1.0F, "+###"},
    {guide_common::MaskTest::always, 0.0F, "+#.#"},
}};

inline constexpr std::array<guide_common::PerRowMask, 3> amplifier_row_masks{{
    {1, magnitude_masks},
    {2, whole_number_masks},
    {4, magnitude_masks},
}};
inline constexpr std::array<guide_common::PerRowMask, 2> dual_amp_row_masks{{
    {1, magnitude_masks},
    {4, magnitude_masks},
}};
inline constexpr std::array<guide_common::PerRowMask, 2> mixer_row_masks{{
    {2, mixer_crss_masks},
    {3, mixer_idss_masks},
}};

/// Heading texts, 1-6: the first 80 characters fill row 7, the rest row 8.
inline constexpr std::array<std::string_view, 7> result_headings{
    "",
    "PART      PACKAGE      Ig (max)   NOISE    GAIN      IDSS    DATABOOK           "
    "           TYPE                                              PAGE NUMBER",
    "PART      PACKAGE      RDS (on)   Crss      SWITCH      ID    DATABOOK          "
    "           TYPE                              TIME      (max)  PAGE NUMBER",
    "PART       PACKAGE TYPE          BVGSS         REGULATOR     DATABOOK           "
    "NUMBER                                          CURRENT      PAGE NUMBER",
    "PART       PACKAGE TYPE         Ig (max)        BVGSS        DATABOOK           "
    "NUMBER                                                       PAGE NUMBER",
    "PART        PACKAGE    IGSS      NOISE    GAIN    IDSS   OFFSET    DATABOOK     "
    "             TYPE      (max)                      (max)            PAGE NUMBER",
    "PART        PACKAGE         GAIN       Crss        IDSS       DATABOOK          "
    "             TYPE                                  (max)      PAGE NUMBER",
};

inline constexpr std::string_view second_priority_text = " = Second Priority";
inline constexpr std::string_view mixer_second_priority_text = " = SECOND PRIORITY";

/// What differs between the result tables of the applications.
struct FetResultTable {
    int package_column = 0;
    std::span<const int> columns;             ///< by field
    std::span<const std::string_view> masks;  ///< by field
    std::span<const guide_common::PerRowMask> per_row_masks;
    guide_common::SupplementPage supplement_page = guide_common::SupplementPage::left_empty;
    std::string_view second_text = second_priority_text;  ///< of the legend line
};

/// Per application, 1-6.
inline constexpr std::array<FetResultTable, 7> result_tables{{
    {},
    {11, amp_switch_columns, amplifier_masks, amplifier_row_masks},
    {11, amp_switch_columns, switch_masks, {}},
    {14, regulator_diode_columns, regulator_masks, {}, guide_common::SupplementPage::follows},
    {14, regulator_diode_columns, diode_masks, {}, guide_common::SupplementPage::follows},
    {14, dual_amp_columns, dual_amp_masks, dual_amp_row_masks},
    {14, mixer_columns, mixer_masks, mixer_row_masks, guide_common::SupplementPage::left_empty,
     mixer_second_priority_text},
}};

/// The layout of one application's result table, 1-6: fields 1 to P are
/// the parameters, then come the databook section ("Supplement" at -1) and page.
[[nodiscard]] constexpr guide_common::ResultLayout result_layout(int application) {
    const auto index = static_cast<std::size_t>(application);
    const FetDataFile& file = data_files[index];
    const FetResultTable& table = result_tables[index];
    guide_common::ResultLayout layout;
    layout.heading_row = result_heading_row;
    layout.heading = result_headings[index];
    layout.package_column = table.package_column;
    layout.package_names = package_names;
    layout.last_field = file.page_position();
    layout.columns = table.columns;
    layout.masks = table.masks;
    layout.per_row_masks = table.per_row_masks;
    layout.section_field = file.section_position();
    layout.supplement_page = table.supplement_page;
    layout.blank_row_before_legend = true;
    return layout;
}

/// A legend name that differs from the parameter's name in the lists.
struct LegendName {
    int application = 0;
    int parameter = 0;
    std::string_view name;
};

inline constexpr std::array<LegendName, 6> legend_replacements{{
    {1, 1, "Ig (max)"},
    {1, 4, "IDSS"},
    {2, 4, "ID (max)"},
    {5, 1, "IGSS (max)"},
    {5, 4, "IDSS (max)"},
    {6, 3, "IDSS (max)"},
}};

/// The legend name of a parameter: its replacement, or its name in `current_params`.
[[nodiscard]] constexpr std::string_view legend_name(int application, int parameter) {
    for (const LegendName& replacement : legend_replacements) {
        if (replacement.application == application && replacement.parameter == parameter)
            return replacement.name;
    }
    return application_parameters[static_cast<std::size_t>(application)]
        .current_params[static_cast<std::size_t>(parameter)];
}

// --- the fixed VOLTAGE CONTROLLED RESISTOR table ----------------------------------

inline constexpr int vcr_application = 7;

}  // namespace fet_guide
