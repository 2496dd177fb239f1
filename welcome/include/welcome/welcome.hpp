// The welcome program: greets the user, records the display adapter in
// config.zvk, shows the title picture on a colour adapter and hands over to
// the main menu program.
#pragma once

#include <cstdint>
#include <vector>

#include "console/console_session.hpp"

namespace welcome {

/// -1 for a colour adapter, 0 for a monochrome one: bits 4 and 5 of the
/// equipment byte both set mean an 80-column monochrome adapter.
[[nodiscard]] int colour_flag_from_equipment(std::uint8_t equipment);

/// The bytes of config.zvk: the flag in its standard printed form, the line
/// end and the end-of-file mark.
[[nodiscard]] std::vector<std::uint8_t> config_bytes(int colour_flag);

/// The whole program, from the greeting to the hand-over to `menu`.
[[noreturn]] void run(console::Console& console);

}  // namespace welcome
