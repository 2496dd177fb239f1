// LOOK UP BY PART NUMBER: the prompt, the search through the data files and
// the cross reference, and the screen that shows what was found.
#include "fet_guide/part_number_lookup.hpp"

#include "console/line_input.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/part_number.hpp"

namespace fet_guide {

namespace {

constexpr std::string_view return_word = "RETURN";
constexpr std::string_view input_prompt = "  ";

/// Rows 7 to 12 of the prompt screen and the typed line, normalised.
std::string read_part_number(FetGuide& guide) {
    console::Screen& screen = guide.console.screen();
    const guide_common::Palette& palette = guide.palette;
    guide_common::draw_banner(guide.console, palette, general_banner(), palette.red);
    screen.print("To return to the ");
    screen.set_colour(palette.light_blue, palette.white);
    screen.print("FET MENU ");
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line("type RETURN instead of a part number.");
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print("Please type in the specific part number you wish to examine");
    const std::string typed = console::input_text(guide.console, input_prompt);
    return guide_common::normalise_part_number(typed);
}

}  // namespace

guide_common::PartNumberLookup fet_part_number_lookup() {
    return guide_common::PartNumberLookup{search_files, cross_reference_layout};
}

guide_common::LookupSteps lookup_screen_steps(FetGuide& guide) {
    guide_common::LookupSteps steps;
    steps.searching = [&guide](std::string_view) {
        console::Screen& screen = guide.console.screen();
        screen.set_colour(guide.palette.blink_white, guide.palette.white);
        screen.new_line();
        screen.new_line();
        screen.print("Searching...");
        screen.set_colour(guide.palette.bright_white, guide.palette.white);
    };
    steps.not_located = [&guide](std::string_view part_number) {
        console::Screen& screen = guide.console.screen();
        screen.set_colour(guide.palette.bright_white, guide.palette.white);
        screen.print("Sorry, that part number, ");
        screen.print(part_number);
        screen.print_line(" was not located.");
    };
    steps.checking_cross_reference = [&guide](std::string_view) {
        console::Screen& screen = guide.console.screen();
        guide_common::draw_banner(guide.console, guide.palette, general_banner(), guide.palette.red);
        screen.new_line();
        screen.new_line();
        screen.print_line("Checking the cross reference...");
    };
    return steps;
}

Screen part_number_lookup(FetGuide& guide) {
    console::Screen& screen = guide.console.screen();
    const std::string part_number = read_part_number(guide);
    guide.approximate_replacement = false;
    guide.reply = part_number;
    screen.set_colour(guide.palette.bright_white, guide.palette.white);
    screen.print_line(guide.reply);
    if (guide.reply.empty() || guide.reply == return_word) return Screen::fet_menu;

    guide_common::LookupResult result = guide_common::look_up_part_number(
        guide.console, fet_part_number_lookup(), guide.reply, lookup_screen_steps(guide));
    guide.reply = result.part_number;
    guide.approximate_replacement = result.approximate;
    if (result.record) {
        const int application = static_cast<int>(result.record->file_index) + 1;
        show_device_data(guide, application, guide.reply, result.record->numbers,
                         guide.approximate_replacement);
    } else {
        show_cross_reference_miss(guide, guide.reply);
    }
    return Screen::fet_menu;
}

}  // namespace fet_guide
