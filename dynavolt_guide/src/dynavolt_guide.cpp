// The screen table of the guide.
#include "dynavolt_guide/dynavolt_guide.hpp"

#include "guide_common/screen_loop.hpp"

namespace dynavolt_guide {

namespace {

/// The function of each screen, in the order of `ScreenId`.
constexpr guide_common::ScreenTable<DynavoltGuide, ScreenId, 5> screens{
    dynavolt_menu, part_number_lookup, characteristic_lookup, instructions_page, new_products_pages};
static_assert(screens.size() == static_cast<std::size_t>(ScreenId::leave));

}  // namespace

DynavoltGuide start(console::Console& console) {
    return guide_common::start_guide<DynavoltGuide>(console);
}

ScreenId run_screen(DynavoltGuide& guide, ScreenId screen) {
    return guide_common::run_screen(guide, screens, screen);
}

void run(console::Console& console) {
    guide_common::run_guide(console, screens, ScreenId::dynavolt_menu, ScreenId::leave);
}

}  // namespace dynavolt_guide
