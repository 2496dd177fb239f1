// DYNAVOLT MENU item 3: the instructions page.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/info_pages.hpp"

namespace dynavolt_guide {

ScreenId instructions_page(DynavoltGuide& guide) {
    guide.reply = guide_common::show_text_page(guide.console, guide.palette, instructions_text).text();
    guide.console.screen().clear();
    return ScreenId::dynavolt_menu;
}

}  // namespace dynavolt_guide
