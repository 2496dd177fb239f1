// The end of the cross-reference screen when it holds no replacement.
#include "fet_guide/part_number_lookup.hpp"

namespace fet_guide {

void show_cross_reference_miss(FetGuide& guide, std::string_view part_number) {
    console::Screen& screen = guide.console.screen();
    const guide_common::Palette& palette = guide.palette;
    screen.new_line();
    screen.new_line();
    screen.set_colour(palette.bright_white, palette.white);
    // Separate items, so that a piece that does not fit starts the next row.
    screen.print("This part ");
    screen.print(part_number);
    screen.print(" is not ");
    screen.print("in the cross reference.  ");
    screen.print("Please check the spelling ");
    screen.print_line("and try again.");
    screen.set_colour(palette.yellow, palette.white);
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print_line("Type any key to continue");
    guide.reply = guide.console.key_wait().text();
}

}  // namespace fet_guide
