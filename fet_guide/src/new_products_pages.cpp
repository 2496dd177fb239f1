// FET MENU item 5: the new product plans, two pages under the general banner.
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/info_pages.hpp"
#include "fet_guide/tables.hpp"

namespace fet_guide {

ScreenId new_products_pages(FetGuide& guide) {
    const guide_common::BannerBox banner = general_box(guide.palette);
    for (const guide_common::TextPage& page : new_products_text) {
        guide.reply = guide_common::show_text_page(guide.console, guide.palette, page, banner).text();
    }
    guide.console.screen().set_colour(guide.palette.bright_white, guide.palette.white, guide.palette.white);
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
