// FET MENU item 4: the manufacturing capabilities page.
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/info_pages.hpp"

namespace fet_guide {

ScreenId manufacturing_capabilities_page(FetGuide& guide) {
    guide.reply =
        guide_common::show_text_page(guide.console, guide.palette, manufacturing_capabilities_text).text();
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
