// A guide's home menu, driven by its table: the banner, the menu screen's
// texts, the items and the screen each item leads to.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "guide_common/banner.hpp"
#include "guide_common/guide_state.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/menu_screen.hpp"

namespace guide_common {

/// The texts and the list of a home menu with `count` items.
struct MenuList {
    MenuScreen screen;
    std::span<const std::string_view> items;  ///< 1 to count; entry 0 unused
    int count = 0;
    ListGeometry geometry;
};

/// Draws the menu under `banner` with the marker on item 1 and runs the
/// selector; returns the item chosen (kept as the guide's menu choice), or 0
/// for ESC.
int choose_menu_item(GuideState& guide, const BannerBox& banner, const MenuList& menu);

/// A home menu and the screen of each item (entry 0 unused).
template <typename ScreenId, std::size_t count>
struct GuideMenu {
    MenuList list;
    std::array<ScreenId, count + 1> screens;
    ScreenId leave;  ///< where ESC leads
};

/// The home menu: the screen of the item chosen, or `leave` for ESC.
template <typename ScreenId, std::size_t count>
ScreenId run_guide_menu(GuideState& guide, const BannerBox& banner, const GuideMenu<ScreenId, count>& menu) {
    const int chosen = choose_menu_item(guide, banner, menu.list);
    return chosen == 0 ? menu.leave : menu.screens.at(static_cast<std::size_t>(chosen));
}

}  // namespace guide_common
