// The FET MENU: the guide's home screen.
#include <array>

#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/menu_screen.hpp"

namespace fet_guide {

namespace {

/// The screen of each FET MENU item.
constexpr std::array<Screen, menu_count + 1> menu_screens{
    Screen::fet_menu,     Screen::part_number_lookup,         Screen::characteristic_lookup,
    Screen::instructions, Screen::manufacturing_capabilities, Screen::new_products};

}  // namespace

Screen fet_menu(FetGuide& guide) {
    guide.menu_choice = 1;
    guide_common::draw_menu_screen(guide.console, guide.palette, general_box(guide.palette), menu_screen);
    static const guide_common::ListInstance menu =
        guide_common::name_list(menu_items, menu_count, menu_geometry);
    const int chosen = guide_common::run_selector(guide.console, guide.palette, menu, guide.menu_choice);
    if (chosen == 0) return Screen::leave;
    guide.menu_choice = chosen;
    return menu_screens.at(static_cast<std::size_t>(chosen));
}

}  // namespace fet_guide
