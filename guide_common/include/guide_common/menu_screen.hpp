// The menu screens: the MAIN MENU and the guides' home menus share their
// drawing; each supplies its banner, help texts, title and list.
#pragma once

#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// The texts of a menu screen and where its title stands.
struct MenuScreen {
    std::string_view enter_help;   ///< the rest of the ENTER help line
    std::string_view escape_help;  ///< the rest of the ESCAPE help line
    std::string_view title;
    int title_row = 0;
    int title_column = 0;
};

/// The help texts of both guides' home menus.
inline constexpr std::string_view guide_menu_enter_help = "key to select feature.";
inline constexpr std::string_view guide_menu_escape_help = "key to return to the MAIN MENU.";

/// The banner box, the SPACE, ENTER and ESCAPE help lines, and the title in
/// `black` on `white`; the list selector follows.
void draw_menu_screen(console::Console& console, const Palette& palette, const BannerBox& banner,
                      const MenuScreen& menu);

}  // namespace guide_common
