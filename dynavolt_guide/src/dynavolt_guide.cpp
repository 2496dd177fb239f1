#include "dynavolt_guide/dynavolt_guide.hpp"

#include "dynavolt_guide/tables.hpp"
#include "guide_common/config_file.hpp"

namespace dynavolt_guide {

void run(console::Console& console) {
    DynavoltGuide guide(console);
    // The colours come from config.zvk before anything is drawn; the tables
    // are constants of the program.
    guide.palette = guide_common::load_palette(console);
    Screen screen = Screen::dynavolt_menu;
    for (;;) screen = run_screen(guide, screen);
}

Screen run_screen(DynavoltGuide& guide, Screen screen) {
    switch (screen) {
        case Screen::dynavolt_menu:
            return dynavolt_menu(guide);
        case Screen::part_number_lookup:
            return part_number_lookup(guide);
        case Screen::characteristic_lookup:
            return characteristic_lookup(guide);
        case Screen::instructions:
            return instructions_page(guide);
        case Screen::new_products:
            return new_products_pages(guide);
        case Screen::leave:
            break;
    }
    // The guide ends by running the main menu program in its place.
    guide.console.run_program(main_menu_program);
}

}  // namespace dynavolt_guide
