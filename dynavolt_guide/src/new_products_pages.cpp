// DYNAVOLT MENU item 4: the featured new products, five pages; the first
// stands under the general banner.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/info_pages.hpp"
#include "dynavolt_guide/tables.hpp"

namespace dynavolt_guide {

ScreenId new_products_pages(DynavoltGuide& guide) {
    const guide_common::BannerBox banner = general_box(guide.palette);
    for (const guide_common::TextPage& page : new_products_text) {
        // The next page is cleared in the page colours.
        guide.console.screen().set_colour(guide.palette.black, guide.palette.white);
        guide.reply = guide_common::show_text_page(guide.console, guide.palette, page, banner).text();
    }
    return ScreenId::dynavolt_menu;
}

}  // namespace dynavolt_guide
