// FET MENU item 3: the instructions page.
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/info_pages.hpp"

namespace fet_guide {

ScreenId instructions_page(FetGuide& guide) {
    guide.reply = guide_common::show_text_page(guide.console, guide.palette, instructions_text).text();
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
