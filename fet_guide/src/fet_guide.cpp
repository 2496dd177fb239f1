// Start-up and the screen loop. Screens return the screen that follows, so
// the call stack stays flat however long the guide runs.
#include "fet_guide/fet_guide.hpp"

#include "guide_common/config_file.hpp"

namespace fet_guide {

FetGuide start(console::Console& console) {
    FetGuide guide(console);
    guide.palette = guide_common::load_palette(console);
    // The program tables are constant data, ready before the first screen.
    return guide;
}

Screen run_screen(FetGuide& guide, Screen screen) {
    switch (screen) {
        case Screen::fet_menu:
            return fet_menu(guide);
        case Screen::part_number_lookup:
            return part_number_lookup(guide);
        case Screen::characteristic_lookup:
            return characteristic_lookup(guide);
        case Screen::instructions:
            return instructions_page(guide);
        case Screen::manufacturing_capabilities:
            return manufacturing_capabilities_page(guide);
        case Screen::new_products:
            return new_products_pages(guide);
        case Screen::leave:
            break;
    }
    return Screen::leave;
}

void run_screens(FetGuide& guide) {
    Screen screen = Screen::fet_menu;
    while (screen != Screen::leave) screen = run_screen(guide, screen);
}

void run(console::Console& console) {
    FetGuide guide = start(console);
    run_screens(guide);
    console.run_program("Menu");
}

}  // namespace fet_guide
