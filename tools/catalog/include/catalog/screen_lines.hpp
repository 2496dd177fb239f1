// A screen as text: what the catalogue tool prints of a guide's screen.
#pragma once

#include <string>
#include <vector>

#include "console/screen.hpp"

namespace catalog {

/// The rows of a screen as UTF-8 text without trailing blanks, trailing
/// empty rows dropped.
[[nodiscard]] std::vector<std::string> screen_lines(const console::Screen& screen);

}  // namespace catalog
