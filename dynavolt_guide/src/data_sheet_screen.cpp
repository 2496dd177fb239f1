// The short-form data sheet of a device (DATA1) or a quad array (DATA8):
// one drawing routine over the two layouts of the tables.
#include <cmath>
#include <span>
#include <vector>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "dynavolt_guide/lookup_screens.hpp"

namespace dynavolt_guide {

std::string_view package_name(float code) {
    const float rounded = std::round(code);
    if (!(rounded >= 0.0F) || rounded >= static_cast<float>(dynavolt_package_names.size())) return {};
    return dynavolt_package_names[static_cast<std::size_t>(rounded)];
}

// Both bounds are exclusive: 0.00005 becomes 0, while 0.0001F itself stays. The values are changed
// in place, so the caller passes its own copy.
void zero_small_values(std::span<float> numbers) {
    for (float& value : numbers)
        if (value > -0.0001F && value < 0.0001F) value = 0.0F;
}

void show_data_sheet(DynavoltGuide& guide, const DataSheetLayout& layout, std::string_view part_number,
                     std::span<const float> found) {
    const guide_common::Palette& palette = guide.palette;
    console::Screen& screen = guide.console.screen();
    std::vector<float> numbers(found.begin(), found.end());
    // This must run before the first read through number(), since the package code and the section
    // test below use the cleaned values too.
    if (layout.zero_small_values) zero_small_values(numbers);
    // A position beyond the record throws std::out_of_range through at(), as does a negative one,
    // which the cast turns into a huge index.
    const auto number = [&numbers](int position) { return numbers.at(static_cast<std::size_t>(position)); };

    guide_common::draw_banner(guide.console, palette, banner(layout.banner), palette.blue);
    screen.locate(data_sheet_heading_row, data_sheet_heading_column);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(data_sheet_heading);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(part_number);
    screen.print(":");
    screen.set_colour(palette.yellow, palette.white);
    screen.new_line();
    screen.new_line();

    screen.tab(data_sheet_label_column);
    screen.set_colour(palette.yellow, palette.white);
    screen.print(layout.package_label);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(package_name(number(0)));
    screen.new_line();

    // Fields start at 1 because position 0 holds the package code, printed above through its name.
    for (int field = 1; field <= layout.field_count; ++field) {
        screen.tab(data_sheet_label_column);
        screen.set_colour(palette.yellow, palette.white);
        screen.print(layout.labels[static_cast<std::size_t>(field)]);
        screen.set_colour(palette.bright_white, palette.white);
        screen.print_number(number(field));
        screen.print(layout.units[static_cast<std::size_t>(field)]);
        screen.new_line();
    }

    screen.tab(data_sheet_label_column);
    screen.set_colour(palette.yellow, palette.white);
    screen.print(layout.page_label);
    screen.set_colour(palette.bright_white, palette.white);
    // A section of 12 and a page of 34 print as the two numbers joined by a dash. A section of 0
    // or below means there is no page to quote, so the supplemental text takes its place.
    if (number(layout.section_position) > 0.0F) {
        screen.print_number(number(layout.section_position));
        screen.print("-");
        screen.print_number(number(layout.page_position));
    } else {
        screen.print(layout.supplemental);
    }
    screen.new_line();

    screen.locate(end_prompt_row, 1);
    screen.set_colour(palette.yellow, palette.white);
    screen.print_line(end_prompt);
    guide.reply = guide.console.key_wait().text();
    screen.clear();
}

}  // namespace dynavolt_guide
