// Numbers written through a mask such as "+##.#" or "_-_ ###".
#pragma once

#include <string>
#include <string_view>

namespace console {

/// "+####" writes 250 as " +250", "+.###" writes -0.05 as "-.050",
/// "_-_ ###" writes 132 as "- 132", "#" writes 12 as "%12".
[[nodiscard]] std::string format_masked(std::string_view mask, float value);

}  // namespace console
