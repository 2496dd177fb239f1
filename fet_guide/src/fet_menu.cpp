// The FET MENU: the guide's home screen.
#include <array>

#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/help_lines.hpp"
#include "guide_common/list_selector.hpp"

namespace fet_guide {

namespace {

constexpr int title_row = 12;
constexpr int title_column = 32;

/// The screen of each FET MENU item.
constexpr std::array<Screen, menu_count + 1> menu_screens{
    Screen::fet_menu,     Screen::part_number_lookup,         Screen::characteristic_lookup,
    Screen::instructions, Screen::manufacturing_capabilities, Screen::new_products};

}  // namespace

Screen fet_menu(FetGuide& guide) {
    console::Screen& screen = guide.console.screen();
    const guide_common::Palette& palette = guide.palette;
    guide_common::draw_banner(guide.console, palette, general_banner(), palette.red);
    guide.menu_choice = 1;
    guide_common::help_lines(guide.console, palette, "key to select feature.",
                             "key to return to the MAIN MENU.");
    screen.locate(title_row, title_column);
    screen.set_colour(palette.black, palette.white);
    screen.print("F E T   M E N U");
    const int chosen = guide_common::run_selector(guide.console, palette, menu_list(), guide.menu_choice);
    if (chosen == 0) return Screen::leave;
    guide.menu_choice = chosen;
    return menu_screens.at(static_cast<std::size_t>(chosen));
}

}  // namespace fet_guide
