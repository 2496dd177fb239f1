// LOOK UP BY PART NUMBER: the prompt screen, the search of DATA8 and DATA1,
// the cross reference, and the data sheet of the device found.
#include "guide_common/part_number_lookup.hpp"
#include "console/line_input.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/part_number.hpp"
#include "dynavolt_guide/lookup_screens.hpp"

namespace dynavolt_guide {

namespace {

constexpr std::string_view request = "Please type in the specific part number you wish to examine";
constexpr std::string_view request_prompt = "  ";
constexpr std::string_view return_word = "RETURN";

/// Rows 7 to 12 of the prompt screen and the typed line, normalised and
/// echoed on the next row.
std::string read_part_number(DynavoltGuide& guide) {
    const guide_common::Palette& palette = guide.palette;
    console::Screen& screen = guide.console.screen();
    guide_common::draw_banner(guide.console, palette, banner(general_banner), palette.blue);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print("To return to the ");
    screen.set_colour(palette.light_blue, palette.white);
    screen.print("DYNAVOLT MENU ");
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line("type RETURN instead of a part number.");
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print(request);
    const std::string typed = console::input_text(guide.console, request_prompt);
    std::string part_number = guide_common::normalise_part_number(typed);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line(part_number);
    return part_number;
}

}  // namespace

Screen part_number_lookup(DynavoltGuide& guide) {
    guide.reply = read_part_number(guide);
    if (guide.reply.empty() || guide.reply == return_word) return Screen::dynavolt_menu;

    const guide_common::LookupSteps steps{
        [&guide](std::string_view) { show_searching(guide); },
        [&guide](std::string_view part_number) { show_not_located(guide, part_number); },
        [&guide](std::string_view) { show_checking_cross_reference(guide); },
    };
    guide_common::LookupResult result =
        guide_common::look_up_part_number(guide.console, part_number_lookup_files, guide.reply, steps);

    if (!result.record) {
        // Not in the cross reference, or a chain of replacements that came
        // back to a number already tried: both end with the miss message.
        show_cross_reference_miss(guide, result.part_number);
        return Screen::dynavolt_menu;
    }
    const int category = lookup_categories.at(result.record->file_index);
    const DataSheetLayout& layout = data_sheet(data_files[static_cast<std::size_t>(category)].kind);
    show_data_sheet(guide, layout, result.part_number, result.record->numbers);
    return Screen::dynavolt_menu;
}

void show_searching(DynavoltGuide& guide) {
    console::Screen& screen = guide.console.screen();
    screen.set_colour(guide.palette.blink_white, guide.palette.white);
    screen.new_line();
    screen.new_line();
    screen.print("Searching...");
    screen.set_colour(guide.palette.bright_white, guide.palette.white);
}

void show_not_located(DynavoltGuide& guide, std::string_view part_number) {
    console::Screen& screen = guide.console.screen();
    screen.set_colour(guide.palette.bright_white, guide.palette.white);
    screen.print("Sorry, that part number, ");
    screen.print(part_number);
    screen.print_line(" was not located.");
}

}  // namespace dynavolt_guide
