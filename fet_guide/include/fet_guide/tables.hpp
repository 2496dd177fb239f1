// The FET guide's constant tables: result-table columns and masks, package
// names, the FET MENU items, the applications with their parameter names and
// units, the banners and the device data files.
//
// Tables whose index range starts at 1 hold an unused entry 0, so that they
// are indexed by the program's own numbers (package code, application,
// parameter, menu item) without any shifting.
#pragma once

#include <array>
#include <string_view>

#include "guide_common/banner.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/lookup_screens.hpp"
#include "guide_common/menu_screen.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace fet_guide {

inline constexpr int application_count = 7;
inline constexpr int menu_count = 5;

// --- tables filled at start-up -------------------------------------------

/// Screen columns of the amplifier and analog switch result tables, 1-7.
inline constexpr std::array<int, 8> amp_switch_columns{0, 25, 35, 43, 54, 63, 66, 0};

/// The name shown for a device's package code, 1-15; code 0 shows an empty name.
/// The second entry is written with a digit zero.
inline constexpr std::array<std::string_view, 16> package_names{
    "",      "TO-18",  "T0-39",   "TO-52",  "TO-71",       "TO-72",       "TO-78", "TO-92",
    "TO-99", "SOT-23", "SOT-143", "SOIC-8", "16P PLASTIC", "16P CERAMIC", "SO-14", "16P FLAT PK"};

/// Number masks of the amplifier result table, 0-6.
inline constexpr std::array<std::string_view, 7> amplifier_masks{"#",     "#.###", "###",    "#####",
                                                                 "##.##", "#",     "_-_ ###"};

/// Screen columns of the current regulator and diode result tables, 1-5.
inline constexpr std::array<int, 6> regulator_diode_columns{0, 35, 50, 63, 66, 0};

/// Number masks of the analog switch result table, 0-6.
inline constexpr std::array<std::string_view, 7> switch_masks{"#",      "###", "##.#",   "######",
                                                              "+#####", "#",   "_-_ ###"};

/// Screen columns of the dual amplifier result table, 1-7.
inline constexpr std::array<int, 8> dual_amp_columns{0, 25, 35, 42, 50, 60, 69, 72};

/// Number masks of the current regulator result tables, 0-4.
inline constexpr std::array<std::string_view, 5> regulator_masks{"#", "###", "#.##", "#", "_-_ ###"};

/// Number masks of the diode result tables, 0-4.
inline constexpr std::array<std::string_view, 5> diode_masks{"#", "###", "###", "#", "_-_ ###"};

/// Number masks of the dual amplifier result table, 0-7.
inline constexpr std::array<std::string_view, 8> dual_amp_masks{"#",     "#.###", "###", "#####",
                                                                "##.##", "###",   "#",   "_-_ ###"};

/// Number masks of the mixer/oscillator result table, 0-5.
inline constexpr std::array<std::string_view, 6> mixer_masks{"#", "#####", "#.##", "##.#", "#", "_-_ ###"};

/// Screen columns of the mixer/oscillator result table, 1-5.
inline constexpr std::array<int, 6> mixer_columns{0, 28, 40, 52, 63, 66};

// --- tables filled when a screen needs them ------------------------------

/// The FET MENU items, 1-5.
inline constexpr std::array<std::string_view, 6> menu_items{"",
                                                            "LOOK UP BY PART NUMBER",
                                                            "LOOK UP BY CHARACTERISTICS",
                                                            "INSTRUCTIONS",
                                                            "MANUFACTURING CAPABILITIES",
                                                            "FEATURED NEW PRODUCTS"};

/// The application list, 1-7.
inline constexpr std::array<std::string_view, 8> application_names{
    "",       "AMPLIFIER",      "ANALOG SWITCH",    "CURRENT REGULATOR",
    "DIODES", "DUAL AMPLIFIER", "MIXER/OSCILLATOR", "VOLTAGE CONTROLLED RESISTOR"};

// --- device data files ------------------------------------------------------

inline constexpr int max_parameter_count = 5;

/// One FET device data file. Its position in `data_files` is its
/// application number and the search order of the part-number look-up.
/// A record is a part number and P + 4 numbers: package code, the P
/// parameters, databook section, databook page and one trailing number.
struct FetDataFile {
    std::string_view name;
    int parameter_count = 0;                                         ///< P
    std::array<std::string_view, max_parameter_count + 1> labels{};  ///< 1 to P, 23 characters each
    std::array<std::string_view, max_parameter_count + 1> units{};   ///< 1 to P
    [[nodiscard]] constexpr int numbers_per_record() const { return parameter_count + 4; }
    [[nodiscard]] constexpr int section_position() const { return parameter_count + 1; }
    [[nodiscard]] constexpr int page_position() const { return parameter_count + 2; }
};

/// The seven FET data files, 1-7.
inline constexpr std::array<FetDataFile, 8> data_files{{
    {},
    {"DATAMP",
     4,
     {"", "IGSS (max)------------>", "Noise----------------->", "Gain------------------>",
      "IDSS (max)------------>"},
     {"", "nanoamps", "nanovolts/Hz", "micro mhos", "milliamps"}},
    {"DATSWT",
     4,
     {"", "RDS (on)-------------->", "Crss------------------>", "Switching Time-------->",
      "IGSS (max)------------>"},
     {"", "Ohms", "picofarads", "nanoseconds", "picoamps"}},
    {"DATCR", 2, {"", "Limiting Voltage------>", "Regulator Current----->"}, {"", "Volts", "milliamps"}},
    {"DATDD", 2, {"", "Reverse Current------->", "Breakdown Voltage----->"}, {"", "picoamps", "volts"}},
    {"DATDMP",
     5,
     {"", "IGSS (max)------------>", "Noise----------------->", "Gain------------------>",
      "IDSS (max)------------>", "Offset---------------->"},
     {"", "nanoamps", "nanovolts/Hz", "micro mhos", "milliamps", "millivolts"}},
    {"DATOMX",
     3,
     {"", "Gain------------------>", "Crss------------------>", "IDSS (max)------------>"},
     {"", "micro mhos", "picofarads", "milliamps"}},
    {"DATVCR",
     4,
     {"", "RDS (on)-------------->", "IGSS (max)------------>", "Crss------------------>",
      "BVGSS----------------->"},
     {"", "Ohms", "nanoamps", "picofarads", "Volts"}},
}};

/// The units the characteristic query shows for an application: "PT" for the
/// package type, then the units of its data sheet.
[[nodiscard]] constexpr std::array<std::string_view, 9> query_units(int application) {
    std::array<std::string_view, 9> units{"PT"};
    const FetDataFile& file = data_files.at(static_cast<std::size_t>(application));
    for (int k = 1; k <= file.parameter_count; ++k)
        units.at(static_cast<std::size_t>(k)) = file.units.at(static_cast<std::size_t>(k));
    return units;
}

/// The parameter names and units of one application of the characteristic
/// query. Entry 0 is the package type (unit "PT"); entries 1 to
/// `parameter_count` are the selectable parameters; later entries are empty.
struct ApplicationParameters {
    int parameter_count = 0;
    std::array<std::string_view, 6> current_params{};  ///< 0 to parameter_count
    std::array<std::string_view, 9> current_units{};   ///< 0-8, only 0 to parameter_count shown
};

/// Per application, 1-7. The voltage controlled resistor (7) has no
/// parameter query: its count is 0 and its texts are empty.
inline constexpr std::array<ApplicationParameters, 8> application_parameters{{
    {},
    {4,
     {"Package Type", "Ig (max) [- for N channel]", "Noise", "Gain", "IDSS [+ for N channel]"},
     query_units(1)},
    {4, {"Package Type", "RDS (on)", "Crss", "Switching Time", "ID (off) [+ for N channel)"}, query_units(2)},
    {2, {"Package type", "BVGSS", "REGULATOR CURRENT"}, query_units(3)},
    {2, {"Package Type", "Ig (max)", "BVGSS"}, query_units(4)},
    {5,
     {"Package Type", "IGSS (max) [- for N channel]", "Noise", "Gain", "IDSS (max) [+ for N channel]",
      "Offset"},
     query_units(5)},
    {3, {"Package Type", "Gain", "Crss", "IDSS (max) [+ for N channel]"}, query_units(6)},
    {0, {}, {}},
}};
// An application with a query asks for the parameters of its data file.
static_assert([] {
    for (std::size_t a = 1; a < application_parameters.size(); ++a) {
        const int count = application_parameters[a].parameter_count;
        if (count != 0 && count != data_files[a].parameter_count) return false;
    }
    return true;
}());

// --- banners --------------------------------------------------------------

inline constexpr std::string_view banner_title = "KORVANTEL:  The Source for FETs";

/// The general banner (FET MENU, prompt, cross reference, lists, pages).
inline constexpr guide_common::BannerText general_banner_text{{{
    {{{27, banner_title}, {0, ""}}},
    {{{14, "-World's Leading Supplier"}, {52, "-Broadest Product Line"}}},
    {{{14, "-Multiple Packaging"}, {52, "-Unsurpassed Quality"}}},
}}};

/// The application banners, 1-7.
inline constexpr std::array<guide_common::BannerText, 8> application_banner_texts{{
    {},
    {{{
        {{{6, banner_title}, {66, "AMPLIFIERS"}}},
        {{{14, "-Megohm Input Impedance"}, {52, "-Sub picoamp Leakage"}}},
        {{{14, "-Ultra Low Noise"}, {52, "-Unsurpassed Quality"}}},
    }}},
    {{{
        {{{6, banner_title}, {61, "ANALOG SWITCHES"}}},
        {{{14, "-Low RDS (on) & Distortion"}, {52, "-Pico amp Leakages"}}},
        {{{14, "-Sub nano-second Switching"}, {52, "-Low Capacitance"}}},
    }}},
    {{{
        {{{6, banner_title}, {58, "CURRENT REGULATORS"}}},
        {{{14, "-Simple & Leaded Devices"}, {52, "-Zero TC"}}},
        {{{14, "-Temperature Compensated"}, {52, "-10% Current Range"}}},
    }}},
    {{{
        {{{6, banner_title}, {71, "DIODES"}}},
        {{{14, "-Protection for 50 - 240V"}, {52, "- <1 picoamp Leakage"}}},
        {{{14, "-Forward Voltage Drop <1.5V"}, {52, "-Low Capacitance"}}},
    }}},
    {{{
        {{{6, banner_title}, {60, "DUAL AMPLIFIERS"}}},
        {{{14, "-Low Noise"}, {52, "-Low Leakage"}}},
        {{{14, "-Tight Matching"}, {52, "-High Gain"}}},
    }}},
    {{{
        {{{6, banner_title}, {57, "OSCILLATORS/MIXERS"}}},
        {{{14, "-Low Capacitance"}, {52, "-Wide Dynamic Range"}}},
        {{{14, "-Low Power Consumption"}, {52, "-High Gain"}}},
    }}},
    {{{
        {{{5, banner_title}, {50, "VOLTAGE CONTROLLED RESISTOR"}}},
        {{{14, "-Low Capacitance"}, {52, "-Low Operating Voltage"}}},
        {{{14, "-Low Leakage"}, {52, "-Matched RDS (on)"}}},
    }}},
}};

/// The banner box lines of an application (1-7), built once.
[[nodiscard]] const guide_common::Banner& application_banner(int application);

/// The same banners in the colour the FET guide's boxes stand on.
[[nodiscard]] guide_common::BannerBox general_box(const guide_common::Palette& palette);
[[nodiscard]] guide_common::BannerBox application_box(const guide_common::Palette& palette, int application);

/// The data files in search order (application 1 first), as the look-up reads them.
inline constexpr std::array<guide_common::DataFileLayout, application_count> search_files = [] {
    std::array<guide_common::DataFileLayout, application_count> files{};
    for (int a = 1; a <= application_count; ++a) {
        files[static_cast<std::size_t>(a - 1)] = {
            data_files[static_cast<std::size_t>(a)].name,
            data_files[static_cast<std::size_t>(a)].numbers_per_record()};
    }
    return files;
}();

/// The cross-reference file: the replacement comes first in each record;
/// cross-referenced numbers from "2SK1100000" to "2SK508ZZZZZ" (both
/// included, text order) have approximate replacements.
inline constexpr std::string_view cross_reference_file = "CHECK";
inline constexpr guide_common::ApproximateRange approximate_range{"2SK1100000", "2SK508ZZZZZ"};
inline constexpr guide_common::CrossReferenceLayout cross_reference_layout{
    cross_reference_file, guide_common::CrossReferenceOrder::replacement_first, approximate_range};

/// The look-up by part number: the seven data files in order, then `CHECK`.
inline constexpr guide_common::PartNumberLookup part_number_lookup_files{search_files,
                                                                         cross_reference_layout};

// --- the look-up by part number ----------------------------------------------

/// Where RETURN at the part-number prompt leads.
inline constexpr std::string_view menu_name = "FET MENU ";

/// The data-sheet screen of a record of `application`'s file (1-7): its
/// labels and units, 23-character labels, values' sign at column 41.
[[nodiscard]] constexpr guide_common::DataSheet device_data_sheet(int application) {
    const FetDataFile& file = data_files.at(static_cast<std::size_t>(application));
    return {
        .package_label = "Package Type----------> ",
        .package_names = package_names,
        .field_count = file.parameter_count,
        .labels = file.labels,
        .units = file.units,
        .page_label = "Databook Page--------->",
        .section_position = file.section_position(),
        .page_position = file.page_position(),
        .supplemental = "SUPPLEMENTAL DATA SHEET",
        .prompt = {22, "Type any key to return to FET menu.", false},
        .zero_small_values = false,
    };
}

// --- list geometry ----------------------------------------------------------

/// FET MENU: item rows (a gap on row 16 between the look-ups and the
/// information pages), marker column; texts are centred.
inline constexpr std::array<int, menu_count + 1> menu_rows{0, 14, 15, 17, 18, 19};
inline constexpr guide_common::ListGeometry menu_geometry{menu_rows, 18, 0};

/// The FET MENU's texts and title.
inline constexpr guide_common::MenuScreen menu_screen{
    guide_common::guide_menu_enter_help, guide_common::guide_menu_escape_help, "F E T   M E N U", 12, 32};
/// Application and parameter lists: item k on row k + 13.
inline constexpr int list_row_offset = 13;
inline constexpr int list_marker_column = 25;
inline constexpr int list_text_column = 35;

}  // namespace fet_guide
