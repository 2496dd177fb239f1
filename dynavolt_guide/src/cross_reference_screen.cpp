// The cross-reference screen: shown while XREF is read, and the message for
// a part number that it does not hold.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "dynavolt_guide/lookup_screens.hpp"

namespace dynavolt_guide {

void show_checking_cross_reference(DynavoltGuide& guide) {
    console::Screen& screen = guide.console.screen();
    guide_common::draw_banner(guide.console, guide.palette, banner(general_banner), guide.palette.blue);
    screen.set_colour(guide.palette.bright_white, guide.palette.white);
    screen.new_line();
    screen.new_line();
    screen.print_line("Checking the cross reference...");
}

void show_cross_reference_miss(DynavoltGuide& guide, std::string_view part_number) {
    console::Screen& screen = guide.console.screen();
    screen.new_line();
    screen.new_line();
    // One item each: an item that does not fit on the rest of a row starts
    // the next one.
    screen.set_colour(guide.palette.bright_white, guide.palette.white);
    screen.print("This part ");
    screen.print(part_number);
    screen.print(" is not ");
    screen.print("in the cross reference.  ");
    screen.print("Please check the spelling ");
    screen.print_line("and try again.");
    screen.set_colour(guide.palette.yellow, guide.palette.white);
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print_line("Type any key to continue");
    guide.reply = guide.console.key_wait().text();
}

}  // namespace dynavolt_guide
