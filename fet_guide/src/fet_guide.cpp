// The guide's program: the function of each screen.
#include "fet_guide/fet_guide.hpp"

namespace fet_guide {

const guide_common::GuideProgram<FetGuide, ScreenId> program{
    {fet_menu, part_number_lookup, characteristic_lookup, instructions_page, manufacturing_capabilities_page,
     new_products_pages},
    ScreenId::fet_menu,
};

void run(console::Console& console) {
    program.run(console);
}

}  // namespace fet_guide
