// The FET MENU: the guide's home screen.
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/guide_menu.hpp"

namespace fet_guide {

namespace {

/// The FET MENU's items and the screen of each.
constexpr guide_common::GuideMenu<ScreenId, menu_count> home_menu{
    {menu_screen, menu_items, menu_count, menu_geometry},
    {ScreenId::fet_menu, ScreenId::part_number_lookup, ScreenId::characteristic_lookup,
     ScreenId::instructions, ScreenId::manufacturing_capabilities, ScreenId::new_products},
    ScreenId::leave,
};

}  // namespace

ScreenId fet_menu(FetGuide& guide) {
    return guide_common::run_guide_menu(guide, general_box(guide.palette), home_menu);
}

}  // namespace fet_guide
