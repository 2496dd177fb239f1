// Start-up and the screen loop.
#include "dynavolt_guide/dynavolt_guide.hpp"

#include "guide_common/menu_screen.hpp"
#include "guide_common/screen_loop.hpp"

namespace dynavolt_guide {

namespace {

/// The function of each screen, in the order of `Screen`.
constexpr guide_common::ScreenTable<DynavoltGuide, Screen, 5> screens{
    dynavolt_menu, part_number_lookup, characteristic_lookup, instructions_page, new_products_pages};
static_assert(screens.size() == static_cast<std::size_t>(Screen::leave));

}  // namespace

DynavoltGuide start(console::Console& console) {
    return guide_common::start_guide<DynavoltGuide>(console);
}

Screen run_screen(DynavoltGuide& guide, Screen screen) {
    return guide_common::run_screen(guide, screens, screen);
}

void run_screens(DynavoltGuide& guide) {
    guide_common::run_screens(guide, screens, Screen::dynavolt_menu, Screen::leave);
}

void run(console::Console& console) {
    DynavoltGuide guide = start(console);
    run_screens(guide);
    // The guide ends by running the main menu program in its place.
    console.run_program(guide_common::main_menu_program);
}

}  // namespace dynavolt_guide
