// Start-up and the screen loop.
#include "fet_guide/fet_guide.hpp"

#include "guide_common/menu_screen.hpp"
#include "guide_common/screen_loop.hpp"

namespace fet_guide {

namespace {

/// The function of each screen, in the order of `Screen`.
constexpr guide_common::ScreenTable<FetGuide, Screen, 6> screens{fet_menu,
                                                                 part_number_lookup,
                                                                 characteristic_lookup,
                                                                 instructions_page,
                                                                 manufacturing_capabilities_page,
                                                                 new_products_pages};
static_assert(screens.size() == static_cast<std::size_t>(Screen::leave));

}  // namespace

FetGuide start(console::Console& console) {
    return guide_common::start_guide<FetGuide>(console);
}

Screen run_screen(FetGuide& guide, Screen screen) {
    return guide_common::run_screen(guide, screens, screen);
}

void run_screens(FetGuide& guide) {
    guide_common::run_screens(guide, screens, Screen::fet_menu, Screen::leave);
}

void run(console::Console& console) {
    FetGuide guide = start(console);
    run_screens(guide);
    console.run_program(guide_common::main_menu_program);
}

}  // namespace fet_guide
