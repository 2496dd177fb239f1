// The result table of a characteristic search, driven by tables: a heading
// text, the package column, a screen column and a number mask per record
// field (some masks chosen per row from the value), the "Supplement" rule,
// the two priority columns on blue and green, and the legend line.
#pragma once

#include <span>
#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// A test on a value that decides a per-row mask.
enum class MaskTest {
    always,
    at_least,            ///< value >= bound
    at_most,             ///< value <= bound
    magnitude_at_least,  ///< value >= bound or value <= -bound
    whole_number,        ///< value equals its floor
};

struct MaskChoice {
    MaskTest test = MaskTest::always;
    float bound = 0.0F;
    std::string_view mask;
};

/// The first choice whose test holds decides; the last should be `always`.
using MaskRule = std::span<const MaskChoice>;

/// The mask the first holding choice of `rule` gives for `value` (empty when none holds).
[[nodiscard]] std::string_view choose_mask(MaskRule rule, float value);

/// A field whose mask is chosen anew for every row.
struct PerRowMask {
    int field = 0;
    MaskRule rule;
};

/// What the page field does on a row whose section field is "Supplement".
enum class SupplementPage {
    left_empty,  ///< nothing is written in the page column
    follows,     ///< the page, with its mask, directly behind "Supplement"
};

/// The section value that stands for a supplemental data sheet.
inline constexpr float supplement_section = -1.0F;

struct ResultLayout {
    int heading_row = 0;       ///< the heading text starts in column 1 of this row
    std::string_view heading;  ///< longer than 80 characters: it continues on the next row
    int package_column = 0;    ///< where the package name stands behind the part number
    std::span<const std::string_view> package_names;  ///< by package code
    int last_field = 0;                               ///< fields 1 to last_field are shown
    std::span<const int> columns;                     ///< screen column of each field, by field
    std::span<const std::string_view> masks;          ///< mask of each field, by field
    std::span<const PerRowMask> per_row_masks;
    int section_field = 0;  ///< the field after it is the page
    SupplementPage supplement_page = SupplementPage::left_empty;
    bool blank_row_before_legend = false;
};

struct Legend {
    std::string_view first_name;   ///< the parameter of highest importance
    std::string_view second_name;  ///< the parameter of second importance
    std::string_view second_text;  ///< " = Second Priority" or another spelling
};

/// The name of a package code: the entry of the rounded code, empty for a
/// code outside the table.
[[nodiscard]] std::string_view package_name(std::span<const std::string_view> names, float code);

/// The mask of `field` for a row with these fields.
[[nodiscard]] std::string_view field_mask(const ResultLayout& layout, int field,
                                          const std::array<float, match_field_count>& fields);

/// From the layout's heading row on: the heading in `black`, one row per
/// device in `bright_white` (the field `first_priority` on `blue`, the field
/// `second_priority` on `green`), then the legend line.
void write_result_table(console::Console& console, const Palette& palette, const ResultLayout& layout,
                        const MatchTable& table, int first_priority, int second_priority,
                        const Legend& legend);

/// `prompt` at row 24, column 1 in `yellow` without a line end, then the
/// key wait, whose key it returns.
console::Key closing_prompt(console::Console& console, const Palette& palette, std::string_view prompt);

}  // namespace guide_common
