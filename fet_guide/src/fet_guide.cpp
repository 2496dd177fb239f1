// The screen table of the guide.
#include "fet_guide/fet_guide.hpp"

#include "guide_common/screen_loop.hpp"

namespace fet_guide {

namespace {

/// The function of each screen, in the order of `ScreenId`.
constexpr guide_common::ScreenTable<FetGuide, ScreenId, 6> screens{fet_menu,
                                                                   part_number_lookup,
                                                                   characteristic_lookup,
                                                                   instructions_page,
                                                                   manufacturing_capabilities_page,
                                                                   new_products_pages};
static_assert(screens.size() == static_cast<std::size_t>(ScreenId::leave));

}  // namespace

FetGuide start(console::Console& console) {
    return guide_common::start_guide<FetGuide>(console);
}

ScreenId run_screen(FetGuide& guide, ScreenId screen) {
    return guide_common::run_screen(guide, screens, screen);
}

void run(console::Console& console) {
    guide_common::run_guide(console, screens, ScreenId::fet_menu, ScreenId::leave);
}

}  // namespace fet_guide
