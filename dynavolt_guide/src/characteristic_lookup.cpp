// Placeholder until this screen lands: back to the DYNAVOLT MENU after a key.
#include "dynavolt_guide/dynavolt_guide.hpp"

namespace dynavolt_guide {

Screen characteristic_lookup(DynavoltGuide& guide) {
    guide.console.screen().clear();
    guide.console.screen().print_line("Not available yet. Type any key.");
    guide.reply = guide.console.key_wait().text();
    return Screen::dynavolt_menu;
}

}  // namespace dynavolt_guide
