/*
 * Draws the table of matches, the legend below it and the closing prompt. Each row prints the part
 * number and package, then the values at their layout columns through print masks, some of which
 * depend on the value. The two priority fields get coloured backgrounds, and the legend repeats
 * those colours beside the names. The drawing functions share the screen's cursor and colour, so
 * the order of their calls decides where the output lands and how it looks.
 */
#include "guide_common/result_table.hpp"

#include <cmath>

namespace guide_common {

namespace {

constexpr std::string_view supplement_text = "Supplement";
constexpr std::string_view highest_priority_text = " = Highest Priority";
constexpr int closing_prompt_row = 24;

}  // namespace

// The first choice that holds wins, so a rule lists its narrower tests first: with at_least 100
// before always, 100 takes the first mask and 99 the second. When no choice holds, or the rule is
// empty, the mask is empty.
std::string_view choose_mask(MaskRule rule, float value) {
    for (const MaskChoice& choice : rule) {
        bool holds = false;
        switch (choice.test) {
            case MaskTest::always:
                holds = true;
                break;
            case MaskTest::at_least:
                holds = value >= choice.bound;
                break;
            case MaskTest::at_most:
                holds = value <= choice.bound;
                break;
            case MaskTest::magnitude_at_least:
                // With a bound of 10, both 12 and -12 hold, and so do 10 and -10.
                holds = value >= choice.bound || value <= -choice.bound;
                break;
            case MaskTest::whole_number:
                holds = value == std::floor(value);
                break;
        }
        if (holds) return choice.mask;
    }
    return {};
}

std::string_view package_name(std::span<const std::string_view> names, float code) {
    // Rounds to the nearest entry, halves away from zero: 1.6 gives entry 2, and -0.4 gives
    // negative zero, which still passes as entry 0.
    const double index = std::round(static_cast<double>(code));
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The test has to come before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (!(index >= 0.0 && index < static_cast<double>(names.size()))) return {};
    return names[static_cast<std::size_t>(index)];
}

// A mask rule for the field takes precedence over its fixed mask, even when the rule yields an
// empty mask.
std::string_view field_mask(const ResultLayout& layout, int field,
                            const std::array<float, match_field_count>& fields) {
    for (const PerRowMask& per_row : layout.per_row_masks) {
        if (per_row.field == field) return choose_mask(per_row.rule, fields[static_cast<std::size_t>(field)]);
    }
    return layout.masks[static_cast<std::size_t>(field)];
}

namespace {

// When both priorities name the same field, the first one's colour is used.
int field_background(const Palette& palette, int field, int first_priority, int second_priority) {
    if (field == first_priority) return palette.blue;
    if (field == second_priority) return palette.green;
    return palette.white;
}

void write_row(console::Screen& screen, const Palette& palette, const ResultLayout& layout,
               const MatchRow& row, int first_priority, int second_priority) {
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(row.part_number);
    screen.print(" ");
    // A long part number leaves the cursor beyond the package column: the
    // package and the values then stand on the next row.
    screen.tab(layout.package_column);
    screen.print(package_name(layout.package_names, row.fields[0]));
    bool supplement = false;
    // Field 0 is the package code printed above, so the values start at 1.
    for (int field = 1; field <= layout.last_field; ++field) {
        const auto value = row.fields[static_cast<std::size_t>(field)];
        // The page is the field right after the section. The ascending order of the loop matters,
        // because supplement must already be set when the page is reached.
        const bool page = field == layout.section_field + 1;
        if (page && supplement && layout.supplement_page == SupplementPage::left_empty) continue;
        // A page printed after the supplement text follows it directly at the cursor; other values
        // go to their own column. The row is taken from the cursor because the part number may
        // have moved it down.
        if (!(page && supplement))
            screen.locate(screen.cursor_row(), layout.columns[static_cast<std::size_t>(field)]);
        screen.set_colour(palette.bright_white,
                          field_background(palette, field, first_priority, second_priority));
        if (field == layout.section_field && value == supplement_section) {
            screen.print(supplement_text);
            supplement = true;
            continue;
        }
        screen.print_masked(field_mask(layout, field, row.fields), value);
    }
    screen.set_colour(palette.bright_white, palette.white);
    screen.new_line();
}

}  // namespace

void write_result_table(console::Console& console, const Palette& palette, const ResultLayout& layout,
                        const MatchTable& table, int first_priority, int second_priority,
                        const Legend& legend) {
    console::Screen& screen = console.screen();
    screen.locate(layout.heading_row, 1);
    screen.set_colour(palette.black, palette.white);
    screen.print_line(layout.heading);
    for (const MatchRow& row : table.rows)
        write_row(screen, palette, layout, row, first_priority, second_priority);

    if (layout.blank_row_before_legend) {
        screen.set_colour(palette.bright_white, palette.blue);
        screen.new_line();
    }
    // Blue and green match the backgrounds that field_background gives to the first and second
    // priority.
    screen.set_colour(palette.bright_white, palette.blue);
    screen.print(legend.first_name);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(highest_priority_text);
    screen.next_zone();
    screen.print("    ");
    screen.set_colour(palette.bright_white, palette.green);
    screen.print(legend.second_name);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line(legend.second_text);
}

// The prompt has a fixed row, however many rows the table took. The colour stays yellow on white
// after the return.
console::Key closing_prompt(console::Console& console, const Palette& palette, std::string_view prompt) {
    console::Screen& screen = console.screen();
    screen.locate(closing_prompt_row, 1);
    screen.set_colour(palette.yellow, palette.white);
    screen.print(prompt);
    return console.key_wait();
}

}  // namespace guide_common
