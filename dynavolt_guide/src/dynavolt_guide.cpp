// The guide's program: the function of each screen.
#include "dynavolt_guide/dynavolt_guide.hpp"

namespace dynavolt_guide {

const guide_common::GuideProgram<DynavoltGuide, ScreenId> program{
    {dynavolt_menu, part_number_lookup, characteristic_lookup, instructions_page, new_products_pages},
    ScreenId::dynavolt_menu,
};

void run(console::Console& console) {
    program.run(console);
}

}  // namespace dynavolt_guide
