// The short-form data sheet of one device: package, parameters with their
// units, and the data book page.
#include <cmath>

#include "fet_guide/part_number_lookup.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/banner.hpp"

namespace fet_guide {

namespace {

// The heading row is absolute. The rows below it follow from line ends, so only their column is
// fixed.
constexpr int heading_row = 9;
constexpr int heading_column = 15;
constexpr int label_column = 18;
constexpr int prompt_row = 22;

// Rounds the stored code to the nearest index, so 2.0 and 1.9999 both give entry 2. A code outside
// the table gives an empty name, which leaves the package row blank after its label.
std::string_view package_name(float code) {
    const double index = std::round(static_cast<double>(code));
    // The negated comparison also catches NaN, which must not reach the cast to an index.
    if (!(index >= 0) || index >= static_cast<double>(package_names.size())) return "";
    return package_names[static_cast<std::size_t>(index)];
}

// A record shorter than expected reads as 0 from there on. A missing package number therefore
// shows entry 0 of the package names, and a missing section number leads to the supplemental text.
float number_at(std::span<const float> numbers, int position) {
    return static_cast<std::size_t>(position) < numbers.size() ? numbers[static_cast<std::size_t>(position)]
                                                               : 0.0F;
}

}  // namespace

void show_device_data(FetGuide& guide, int application, std::string_view part_number,
                      std::span<const float> numbers, bool approximate) {
    console::Screen& screen = guide.console.screen();
    const guide_common::Palette& palette = guide.palette;
    // at() throws std::out_of_range for an application without an entry.
    const FetDataFile& file = data_files.at(static_cast<std::size_t>(application));
    const auto yellow = [&] { screen.set_colour(palette.yellow, palette.white); };
    const auto bright_white = [&] { screen.set_colour(palette.bright_white, palette.white); };

    guide_common::draw_banner(guide.console, palette, application_banner(application), palette.red);
    screen.locate(heading_row, heading_column);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print("Here is the data for part number ");
    bright_white();
    screen.print(part_number);
    screen.print(":");
    if (approximate) screen.print_line(" (Approximate Replacement)");
    yellow();
    screen.new_line();
    screen.new_line();

    screen.tab(label_column);
    yellow();
    screen.print("Package Type----------> ");
    bright_white();
    screen.print_line(package_name(number_at(numbers, 0)));

    // Position 0 held the package, so the parameters run from 1 up to and including
    // parameter_count. Labels, units and numbers share that position.
    for (int position = 1; position <= file.parameter_count; ++position) {
        screen.tab(label_column);
        yellow();
        screen.print(file.labels[static_cast<std::size_t>(position)]);
        bright_white();
        screen.print_number(number_at(numbers, position));
        screen.print_line(file.units[static_cast<std::size_t>(position)]);
    }

    screen.tab(label_column);
    yellow();
    screen.print("Databook Page--------->");
    bright_white();
    const float section = number_at(numbers, file.section_position());
    // Section 3 with page 132 is printed as the two numbers with a dash between. A section of zero
    // or less has no page to name.
    if (section > 0) {
        screen.print_number(section);
        screen.print("-");
        screen.print_number(number_at(numbers, file.page_position()));
        screen.new_line();
    } else {
        screen.print_line("SUPPLEMENTAL DATA SHEET");
    }

    screen.locate(prompt_row, 1);
    yellow();
    screen.print("Type any key to return to FET menu.");
    guide.reply = guide.console.key_wait().text();
    screen.clear();
}

}  // namespace fet_guide
