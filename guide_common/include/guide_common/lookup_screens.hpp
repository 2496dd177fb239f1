// The screens of the look-up by part number that both guides share: the
// prompt, "Searching...", the not-located line, the cross-reference screen
// with its miss message, and the short-form data sheet of the device found.
// A guide supplies its banners, its menu's name and its data-sheet tables.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "guide_common/text_page.hpp"

namespace guide_common {

/// What differs between the guides' look-up screens.
struct LookupScreens {
    BannerBox banner;            ///< the prompt and the cross-reference screen stand under it
    std::string_view menu_name;  ///< where RETURN leads, "FET MENU " or the like
};

/// Typed instead of a part number: back to the guide's menu (so is an empty line).
inline constexpr std::string_view return_word = "RETURN";

/// Whether a typed (normalised) line asks for the menu instead of a look-up.
[[nodiscard]] bool asks_for_menu(std::string_view part_number);

/// Rows 7 to 12 of the prompt screen, the line typed there normalised and
/// echoed in `bright_white` on the next row; returns the normalised line.
std::string part_number_prompt(console::Console& console, const Palette& palette,
                               const LookupScreens& screens);

/// The steps of a look-up as the screens show them: two empty lines and the
/// blinking "Searching..." left open on its row; behind it the
/// "was not located." line; the banner and "Checking the cross
/// reference...". `console` and `screens.banner.banner` must outlive them.
[[nodiscard]] LookupSteps lookup_steps(console::Console& console, const Palette& palette,
                                       const LookupScreens& screens);

/// The rest of the cross-reference screen when it holds no replacement for
/// `part_number`, its prompt and the key wait, whose key it returns.
console::Key cross_reference_miss(console::Console& console, const Palette& palette,
                                  std::string_view part_number);

/// A data-sheet screen: the package line, fields 1 to `field_count` one per
/// line with their labels and unit words, the page line, the prompt.
struct DataSheet {
    std::string_view package_label;
    std::span<const std::string_view> package_names;  ///< by package code
    int field_count = 0;
    std::span<const std::string_view> labels;  ///< by field, 1 to field_count
    std::span<const std::string_view> units;   ///< by field, 1 to field_count
    std::string_view page_label;
    int section_position = 0;  ///< the page line shows section-page when the section is above 0
    int page_position = 0;
    std::string_view supplemental;  ///< shown instead when the section is not above 0
    PagePrompt prompt;
    bool zero_small_values = false;  ///< values strictly inside +-0.0001 shown as 0
};

inline constexpr int data_sheet_heading_row = 9;
inline constexpr int data_sheet_heading_column = 15;
inline constexpr int data_sheet_label_column = 18;
inline constexpr std::string_view data_sheet_heading = "Here is the data for part number ";
inline constexpr std::string_view approximate_mark = " (Approximate Replacement)";

/// The data sheet of a record (its numbers, positions from 0; missing ones
/// count as 0) under `banner`, marked when the replacement is approximate;
/// then the key wait and a cleared screen. Returns the key.
console::Key show_data_sheet(console::Console& console, const Palette& palette, const BannerBox& banner,
                             const DataSheet& sheet, std::string_view part_number,
                             std::span<const float> numbers, bool approximate = false);

}  // namespace guide_common
