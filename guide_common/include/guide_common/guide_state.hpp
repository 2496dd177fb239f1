// What every guide's screens share: the console, the palette, the last
// reply and the current item of the guide's home menu.
#pragma once

#include <string>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

struct GuideState {
    explicit GuideState(console::Console& console_) : console(console_) {}
    console::Console& console;
    Palette palette;
    std::string reply;    ///< the last key read or the last typed line
    int menu_choice = 1;  ///< current item of the guide's home menu
};

}  // namespace guide_common
