/*
 * Shows a menu and runs its selector, keeping the last item chosen in the guide's state.
 */
#include "guide_common/guide_menu.hpp"

namespace guide_common {

int choose_menu_item(GuideState& guide, const BannerBox& banner, const MenuList& menu) {
    guide.menu_choice = 1;
    draw_menu_screen(guide.console, guide.palette, banner, menu.screen);
    const ListInstance list = name_list(menu.items, menu.count, menu.geometry);
    const int chosen = run_selector(guide.console, guide.palette, list, guide.menu_choice);
    // After ESC (0) menu_choice stays 1, set above.
    if (chosen != 0) guide.menu_choice = chosen;
    return chosen;
}

}  // namespace guide_common
