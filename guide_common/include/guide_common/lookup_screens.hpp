// The screens of the look-up by part number that both guides share: the
// prompt, "Searching...", the not-located line, the cross-reference screen
// with its miss message, and the short-form data sheet of the device found.
// A guide supplies its banners, its menu's name and its data-sheet tables.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console_session.hpp"
#include "console/line_input.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/guide_state.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "guide_common/text_page.hpp"

namespace guide_common {

/// What differs between the guides' look-up screens.
struct LookupScreens {
    BannerBox banner;            ///< the prompt and the cross-reference screen stand under it
    std::string_view menu_name;  ///< where RETURN leads, "FET MENU " or the like
};

/// Whether a typed (normalised) line asks for the menu instead of a look-up:
/// an empty line or "RETURN".
[[nodiscard]] bool asks_for_menu(std::string_view part_number);

/// Rows 7 to 12 of the prompt screen, the line typed there normalised and
/// echoed in `bright_white` on the next row; returns the normalised line.
/// `keys` adds the modern key style's completion.
std::string part_number_prompt(console::Console& console, const Palette& palette,
                               const LookupScreens& screens, const console::LineKeys& keys = {});

/// The steps of a look-up as the screens show them: two empty lines and the
/// blinking "Searching..." left open on its row; behind it the
/// "was not located." line; the banner and "Checking the cross
/// reference...". `console` and `screens.banner.banner` must outlive them.
[[nodiscard]] LookupSteps lookup_steps(console::Console& console, const Palette& palette,
                                       const LookupScreens& screens);

/// The rest of the cross-reference screen when it holds no replacement for
/// `part_number`, and its prompt.
void draw_cross_reference_miss(console::Console& console, const Palette& palette,
                               std::string_view part_number);

/// The same screen's ending when the replacements for `part_number` (the
/// number asked for) lead back to a number already tried.
void draw_cross_reference_circle(console::Console& console, const Palette& palette,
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

/// The data sheet of a record (its numbers, positions from 0; missing ones
/// count as 0) under `banner`, marked when the replacement is approximate,
/// and its prompt.
void draw_data_sheet(console::Console& console, const Palette& palette, const BannerBox& banner,
                     const DataSheet& sheet, std::string_view part_number, std::span<const float> numbers,
                     bool approximate = false);

/// The key wait under the screen a look-up ended with (the data sheet or
/// the cross reference's miss message), its key kept as the reply; the data
/// sheet's screen is cleared after it.
void finish_lookup(GuideState& guide, const LookupResult& result);

/// A guide's look-up by part number: its files, where its screens stand and
/// how it draws the data sheet of a record found (up to its prompt).
struct GuideLookup {
    PartNumberLookup files;
    /// The banner of the prompt and of the cross-reference screen.
    BannerBox (*banner)(const Palette& palette) = nullptr;
    std::string_view menu_name;  ///< where RETURN leads, "FET MENU " or the like
    void (*draw_data_sheet)(console::Console& console, const Palette& palette, const LookupResult& result,
                            const FoundRecord& record) = nullptr;

    [[nodiscard]] LookupScreens screens(const Palette& palette) const { return {banner(palette), menu_name}; }
};

/// The screen a look-up ended with, up to its prompt: the data sheet of the
/// record found, the cross reference's miss message, or its ending for a
/// chain of replacements that goes round in a circle.
void draw_lookup_result(console::Console& console, const Palette& palette, const GuideLookup& lookup,
                        const LookupResult& result);

/// LOOK UP BY PART NUMBER: the prompt (in the modern key style with TAB
/// completing from the guide's files); unless it asks for the menu, the
/// look-up with its steps on the screen, the screen it ends with and the
/// key wait. Returns the look-up's result, nullopt for the menu.
std::optional<LookupResult> run_part_number_lookup(GuideState& guide, const GuideLookup& lookup);

}  // namespace guide_common
