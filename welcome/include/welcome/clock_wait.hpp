// Showing the title picture for a while by the program's own time of day.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/console_session.hpp"

namespace welcome {

/// The time of day as "hh:mm:ss", rounded to the nearest second: hundredths
/// of 50 or more count as the next second (23:59:59.50 reads "00:00:00").
[[nodiscard]] std::string clock_text(const console::TimeOfDay& time);

/// How long from `now` until the reading shows `until` ("hh:mm:ss"), from
/// 5 ms to one second.
[[nodiscard]] std::chrono::milliseconds time_until(const console::TimeOfDay& now, std::string_view until);

/// Reads the time of day until it reads `until` ("hh:mm:ss") or a later
/// time, so that a reading that misses the very second still ends the wait.
/// In the modern key style any key ends it at once and is not passed on.
/// Between readings it rests (Console::rest) until the time should have
/// come, a second at most.
void wait_for_clock(console::Console& console, std::string_view until);

}  // namespace welcome
