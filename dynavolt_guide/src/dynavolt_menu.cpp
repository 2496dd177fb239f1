// The DYNAVOLT MENU, the guide's home screen.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/help_lines.hpp"
#include "guide_common/list_selector.hpp"

namespace dynavolt_guide {

namespace {

// The feature of each menu item, 1-4.
constexpr std::array<Screen, menu_count + 1> menu_features{Screen::dynavolt_menu, Screen::part_number_lookup,
                                                           Screen::characteristic_lookup,
                                                           Screen::instructions, Screen::new_products};

}  // namespace

Screen dynavolt_menu(DynavoltGuide& guide) {
    console::Console& console = guide.console;
    const guide_common::Palette& palette = guide.palette;
    console::Screen& screen = console.screen();

    guide_common::draw_banner(console, palette, banner(general_banner), palette.blue);
    guide.menu_choice = 1;
    guide_common::help_lines(console, palette, menu_enter_help, menu_escape_help);
    screen.set_colour(palette.black, palette.white);
    screen.locate(menu_title_row, menu_title_column);
    screen.print(menu_title);

    static const guide_common::ListInstance menu =
        list_instance(dynavolt_menu_items, menu_count, dynavolt_menu_geometry);
    const int chosen = guide_common::run_selector(console, palette, menu, guide.menu_choice);
    if (chosen == 0) return Screen::leave;
    guide.menu_choice = chosen;
    return menu_features[static_cast<std::size_t>(chosen)];
}

}  // namespace dynavolt_guide
