// A fatal error as the PC shows it, for every backend's main: on a new row
// of the text screen (the graphics screen gives way to a cleared text
// screen), the message followed by the place.
#pragma once

#include <string>

#include "console/console_session.hpp"

namespace dos {

void show_fatal_error(console::Console& console, const std::string& text);

}  // namespace dos
