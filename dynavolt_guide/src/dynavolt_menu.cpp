// The DYNAVOLT MENU, the guide's home screen.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/menu_screen.hpp"

namespace dynavolt_guide {

namespace {

// The feature of each menu item, 1-4.
constexpr std::array<Screen, menu_count + 1> menu_features{Screen::dynavolt_menu, Screen::part_number_lookup,
                                                           Screen::characteristic_lookup,
                                                           Screen::instructions, Screen::new_products};

}  // namespace

Screen dynavolt_menu(DynavoltGuide& guide) {
    guide.menu_choice = 1;
    guide_common::draw_menu_screen(guide.console, guide.palette, banner_box(guide.palette, general_banner),
                                   menu_screen);
    static const guide_common::ListInstance menu =
        guide_common::name_list(dynavolt_menu_items, menu_count, dynavolt_menu_geometry);
    const int chosen = guide_common::run_selector(guide.console, guide.palette, menu, guide.menu_choice);
    if (chosen == 0) return Screen::leave;
    guide.menu_choice = chosen;
    return menu_features[static_cast<std::size_t>(chosen)];
}

}  // namespace dynavolt_guide
