// The DYNAVOLT guide's constant tables: result-table columns and masks,
// package names, unit words, the DYNAVOLT MENU items, the categories and
// their parameter names, the list geometry, the eight banners, the data
// files and the layout of the two data-sheet screens.
//
// Tables whose index range starts at 1 hold an unused entry 0, so that they
// are indexed by the program's own numbers (package code, category, field,
// menu item) without any shifting.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "guide_common/banner.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/lookup_screens.hpp"
#include "guide_common/menu_screen.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace dynavolt_guide {

inline constexpr int category_count = 8;
inline constexpr int menu_count = 4;
/// The category whose file holds quad records and which has its own parameters.
inline constexpr int quad_category = 8;

// --- tables filled at start-up -------------------------------------------

/// Screen column of fields 1-6 in the result table of categories 1-7, 1-7
/// (entry 7 is never used).
inline constexpr std::array<int, 8> device_columns{0, 29, 38, 46, 56, 65, 68, 0};

/// The name shown for a device's package code, 1-26; code 0 shows an empty
/// name. Codes 23 and 24 are empty; 1 and 19, 3 and 16, 10 and 15 share a name.
inline constexpr std::array<std::string_view, 27> dynavolt_package_names{
    "",          "TO-3  (TO-204)", "TO-220",       "TO-39  (TO-205)", "TO-237",          "TO-92",
    "TO-202",    "QUAD SIDEBRAZE", "QUAD PLASTIC", "TO-77",           "POWER MODULE",    "18 PIN DIP",
    "4 PIN DIP", "TO-61",          "TO-66",        "POWER MODULE",    "TO-39  (TO-205)", "18 PIN CERDIP",
    "TO-52",     "TO-3  (TO-204)", "14P PLASTIC",  "14P CERAMIC SB",  "SOT 23",          "",
    "",          "TO-218",         "ISOWATT218",
};

/// Unit word of field 1-4 of a device record, 0-4 (entry 0 is never shown).
inline constexpr std::array<std::string_view, 5> device_units{"PT", "Volts", "Watts", "Amps", "Ohms"};

/// Number mask of field 1-6 in the result table of categories 1-7, 0-8.
/// Entries 2 and 4 are replaced for every table row; 0, 7 and 8 are never used.
inline constexpr std::array<std::string_view, 9> device_masks{"#", "+###",    "###.#",    "##.#", "#.###",
                                                              "#", "_-_ ###", "$$###.##", "###"};

/// Unit word of field 1-5 of a quad record, 0-5 (entry 0 is never shown).
inline constexpr std::array<std::string_view, 6> quad_units{"PT", "Volts", "Amps", "Ohms", "Amps", "Ohms"};

/// Screen column of fields 1-7 in the quad-array result table, 1-8 (entry 8
/// is never used).
inline constexpr std::array<int, 9> quad_columns{0, 25, 33, 40, 49, 56, 66, 69, 0};

/// Number mask of field 1-7 in the quad-array result table, 0-8. Entry 4 is
/// replaced for every table row; 0 and 8 are never used.
inline constexpr std::array<std::string_view, 9> quad_masks{"#",    "+###", "#.###",   "##.#",    "#.###",
                                                            "##.#", "#",    "_-_ ###", "$$###.##"};

// --- tables filled when a screen needs them ------------------------------

/// The DYNAVOLT MENU items, 1-4.
inline constexpr std::array<std::string_view, 5> menu_items{
    "", "LOOK UP BY PART NUMBER", "LOOK UP BY CHARACTERISTICS", "INSTRUCTIONS", "FEATURED NEW PRODUCTS"};

/// The product categories, 1-8; the position is the category number.
inline constexpr std::array<std::string_view, 9> category_names{
    "",
    "COMPLETE DYNAVOLT PRODUCT LINE",
    "N-CHANNEL POWER (PD @ 25C > 10W)",
    "P-CHANNEL POWER (PD @ 25C > 10W)",
    "N-CHANNEL SMALL SIGNAL (PD @ 25C < 10W)",
    "P-CHANNEL SMALL SIGNAL (PD @ 25C < 10W)",
    "HI-REL AND QPL APPROVED",
    "Gatelinkers",
    "QUAD ARRAYS",
};

/// Parameter names of categories 1-7, 0-4 (entry 0 is never offered).
inline constexpr std::array<std::string_view, 5> device_params{"PACKAGE TYPE", "BVDSS", "PD (max)",
                                                               "ID (max)", "RDS (on)"};

/// Parameter names of category 8, 0-5 (entry 0 is never offered).
inline constexpr std::array<std::string_view, 6> quad_params{"Package Type",
                                                             "BVDSS",
                                                             "ID (max) [for N channel]",
                                                             "RDS (on) [for N channel]",
                                                             "ID (max) [for P channel]",
                                                             "RDS (on) [for P channel]"};

// --- list selector instances ------------------------------------------------

inline constexpr std::array<int, 5> menu_rows{0, 14, 15, 17, 18};
inline constexpr std::array<int, 9> category_list_rows{0, 14, 15, 16, 17, 18, 19, 20, 21};
/// Both parameter lists: item k on row k + 13.
inline constexpr std::array<int, 6> param_list_rows{0, 14, 15, 16, 17, 18};

inline constexpr guide_common::ListGeometry menu_geometry{menu_rows, 18, 0};
inline constexpr guide_common::ListGeometry category_list_geometry{category_list_rows, 18, 25};
inline constexpr guide_common::ListGeometry param_list_geometry{param_list_rows, 25, 35};

// --- the DYNAVOLT MENU -----------------------------------------------------

inline constexpr guide_common::MenuScreen menu_screen{guide_common::guide_menu_enter_help,
                                                      guide_common::guide_menu_escape_help,
                                                      "D Y N A V O L T   M E N U", 12, 28};

// --- banners --------------------------------------------------------------

/// The general banner: the DYNAVOLT MENU, the part-number look-up, the cross
/// reference, the quad-array results and the first new-products page.
inline constexpr int general_banner_number = 1;

/// The banner of each category, 1-8; banner 1 is also the general banner.
inline constexpr std::array<guide_common::BannerText, 9> banner_texts{{
    {},
    {{{
        {{{3, "DYNAVOLT offers the broadest line of power MOSFETs in the industry,"}, {0, ""}}},
        {{{3, "and the most technically advanced one."}, {0, ""}}},
        {{{30, "A generation ahead in DYNAVOLT ... DYNAVOLT - 6"}, {0, ""}}},
    }}},
    {{{
        {{{3, "N-CHANNEL DYNAVOLT... the widest selection of N-channel power MOSFETs:"}, {0, ""}}},
        {{{6, "breakdown voltages from 30V to 650V, the lowest RDS (on) with Dynavolt-6"}, {0, ""}}},
        {{{6, "technology, and monolithic high-voltage, high-current devices."}, {0, ""}}},
    }}},
    {{{
        {{{3, "P-CHANNEL DYNAVOLT... the complement to every N-channel power design:"}, {0, ""}}},
        {{{6, "breakdown voltages from -60V to -200V in a wide choice of packages,"}, {0, ""}}},
        {{{6, "and a 500V 10A P-channel device announced for the first quarter of 1987."}, {0, ""}}},
    }}},
    {{{
        {{{3, "N-CHANNEL SMALL SIGNAL AND MEDIUM POWER PRODUCTS... the most cost-effective"}, {0, ""}}},
        {{{6, "DYNAVOLT products: breakdown voltages from 30V to 600V, in packages"}, {0, ""}}},
        {{{6, "from military versions to surface mount."}, {0, ""}}},
    }}},
    {{{
        {{{3, "P-CHANNEL SMALL SIGNAL AND MEDIUM POWER... breakdown voltages from -30V"}, {0, ""}}},
        {{{6, "to -100V, in military and low-cost plastic packages,"}, {0, ""}}},
        {{{6, "the TO-39 and the TO-92 among them."}, {0, ""}}},
    }}},
    {{{
        {{{3, "HI-REL DYNAVOLT... 51 QPL approved military products in hermetic packages,"}, {0, ""}}},
        {{{6, "screened for the most demanding programs,"}, {0, ""}}},
        {{{6, "and module products for high-power systems."}, {0, ""}}},
    }}},
    {{{
        {{{3, "Gatelinkers... the DYNAVOLT family of low-cost alternatives to bipolar"}, {0, ""}}},
        {{{6, "Darlingtons: fast switching, low loss, logic compatible drive,"}, {0, ""}}},
        {{{6, "in seven package styles."}, {0, ""}}},
    }}},
    {{{
        {{{3, "QUAD ARRAYS... four discrete MOSFETs in one 14-pin DIP,"}, {0, ""}}},
        {{{6, "ceramic or plastic, with N-channel, P-channel or mixed devices."}, {0, ""}}},
        {{{0, ""}, {0, ""}}},
    }}},
}};

/// The banner box lines of banner 1-8, built once.
[[nodiscard]] const guide_common::Banner& banner(int number);

/// Banner 1-8 in the colour the DYNAVOLT guide's boxes stand on.
[[nodiscard]] guide_common::BannerBox banner_box(const guide_common::Palette& palette, int number);
/// The general banner in that colour.
[[nodiscard]] guide_common::BannerBox general_box(const guide_common::Palette& palette);

/// Where RETURN at the part-number prompt leads.
inline constexpr std::string_view menu_name = "DYNAVOLT MENU ";

// --- data files ---------------------------------------------------------------

enum class RecordKind {
    device,  ///< part number, package code, BVDSS, PD, ID, RDS (on), section, page, amount
    quad,    ///< part number, package code, BVDSS, ID and RDS (on) of N and P, section, page, amount
};

/// The names of a record's fields, in record order, by record kind.
namespace fields {
inline constexpr std::array<std::string_view, 9> device{"part_number", "package", "bvdss", "pd_max", "id_max",
                                                        "rds_on",      "section", "page",  "price"};
inline constexpr std::array<std::string_view, 10> quad{"part_number", "package",  "bvdss",    "id_max_n",
                                                       "rds_on_n",    "id_max_p", "rds_on_p", "section",
                                                       "page",        "price"};
inline constexpr std::array<std::string_view, 2> cross_reference{"cross_referenced", "replacement"};
}  // namespace fields

/// One DYNAVOLT data file; its position in `data_files` is its category.
struct DynavoltDataFile {
    std::string_view name;
    RecordKind kind = RecordKind::device;
    [[nodiscard]] constexpr std::span<const std::string_view> fields() const {
        return kind == RecordKind::quad ? std::span<const std::string_view>(fields::quad) : fields::device;
    }
    [[nodiscard]] constexpr int numbers_per_record() const { return static_cast<int>(fields().size()) - 1; }
};

/// The data files of categories 1-8.
inline constexpr std::array<DynavoltDataFile, 9> data_files{{
    {},
    {"DATA1", RecordKind::device},
    {"DATA2", RecordKind::device},
    {"DATA3", RecordKind::device},
    {"DATA4", RecordKind::device},
    {"DATA5", RecordKind::device},
    {"DATA6", RecordKind::device},
    {"DATA7", RecordKind::device},
    {"DATA8", RecordKind::quad},
}};

/// The categories whose files the look-up by part number searches, in order:
/// the quad arrays first, then the complete product line, and no other.
inline constexpr std::array<int, 2> lookup_categories{8, 1};

/// The cross-reference file: records of the number a user may type followed
/// by the replacement; no range of numbers is treated as approximate.
inline constexpr std::string_view cross_reference_file = "XREF";

/// The files of the look-up by part number, in search order.
inline constexpr std::array<guide_common::DataFileLayout, lookup_categories.size()> lookup_files{{
    {data_files[lookup_categories[0]].name, data_files[lookup_categories[0]].numbers_per_record()},
    {data_files[lookup_categories[1]].name, data_files[lookup_categories[1]].numbers_per_record()},
}};

inline constexpr guide_common::PartNumberLookup part_number_lookup_files{
    lookup_files,
    {cross_reference_file, guide_common::CrossReferenceOrder::cross_referenced_first, std::nullopt},
};

// --- the data-sheet screens of the look-up by part number ----------------------

/// One of the two data-sheet screens, a device record (DATA1) or a quad
/// record (DATA8), and the banner it stands under.
struct DataSheetLayout {
    int banner = general_banner_number;
    guide_common::DataSheet sheet;
};

inline constexpr int end_prompt_row = 22;
inline constexpr std::string_view end_prompt = "Type any key to return to DYNAVOLT menu.";

/// The device screen: 23-character labels, values' sign at column 41.
inline constexpr std::array<std::string_view, 5> device_sheet_labels{
    "", "BVDSS----------------->", "PD (max)-------------->", "ID (max)-------------->",
    "RDS (on)-------------->"};
inline constexpr DataSheetLayout device_sheet{
    general_banner_number,
    {
        .package_label = "Package Type----------> ",
        .package_names = dynavolt_package_names,
        .field_count = 4,
        .labels = device_sheet_labels,
        .units = device_units,
        .page_label = "Databook page--------->",
        .section_position = 5,
        .page_position = 6,
        .supplemental = " SUPPLEMENTAL DATA SHEET",
        .prompt = {end_prompt_row, end_prompt, true},
        .zero_small_values = false,
    },
};

/// The quad-array screen: 21-character labels, values' sign at column 39.
inline constexpr std::array<std::string_view, 6> quad_sheet_labels{"",
                                                                   "BVDSS--------------->",
                                                                   "ID (max) [N Chan]--->",
                                                                   "RDS (on) [N Chan]--->",
                                                                   "ID (max) [P Chan]--->",
                                                                   "RDS (on) [P Chan]--->"};
inline constexpr DataSheetLayout quad_sheet{
    quad_category,
    {
        .package_label = "Package Type--------> ",
        .package_names = dynavolt_package_names,
        .field_count = 5,
        .labels = quad_sheet_labels,
        .units = quad_units,
        .page_label = "Databook Page------->",
        .section_position = 6,
        .page_position = 7,
        .supplemental = "SUPPLEMENTAL DATA SHEET",
        .prompt = {end_prompt_row, end_prompt, true},
        .zero_small_values = true,
    },
};

/// The layout of a record of the given kind.
[[nodiscard]] constexpr const DataSheetLayout& data_sheet(RecordKind kind) {
    return kind == RecordKind::quad ? quad_sheet : device_sheet;
}

}  // namespace dynavolt_guide
