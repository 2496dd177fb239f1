// The DYNAVOLT MENU, the guide's home screen.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/guide_menu.hpp"

namespace dynavolt_guide {

namespace {

/// The DYNAVOLT MENU's items and the screen of each.
constexpr guide_common::GuideMenu<ScreenId, menu_count> home_menu{
    {menu_screen, menu_items, menu_count, menu_geometry},
    {ScreenId::dynavolt_menu, ScreenId::part_number_lookup, ScreenId::characteristic_lookup,
     ScreenId::instructions, ScreenId::new_products},
    ScreenId::leave,
};

}  // namespace

ScreenId dynavolt_menu(DynavoltGuide& guide) {
    return guide_common::run_guide_menu(guide, general_box(guide.palette), home_menu);
}

}  // namespace dynavolt_guide
