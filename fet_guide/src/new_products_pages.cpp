// Placeholder until this screen lands: back to the FET MENU after a key.
#include "fet_guide/fet_guide.hpp"

namespace fet_guide {

Screen new_products_pages(FetGuide& guide) {
    guide.console.screen().clear();
    guide.console.screen().print_line("Not available yet. Type any key.");
    guide.reply = guide.console.key_wait().text();
    return Screen::fet_menu;
}

}  // namespace fet_guide
