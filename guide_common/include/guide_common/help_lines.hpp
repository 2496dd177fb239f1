// The help lines under a banner: "Use the " KEY rest.
#pragma once

#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// One help line: "Use the " in `bright_white`, the key name in `light_blue`,
/// the rest in `bright_white`, on `white`, ended by a line end.
void help_line(console::Console& console, const Palette& palette, std::string_view key_name, std::string_view rest);

/// The SPACE, ENTER and ESCAPE lines on consecutive rows.
void help_lines(console::Console& console, const Palette& palette, std::string_view enter_rest,
                std::string_view escape_rest);

}  // namespace guide_common
