// The terminal backend's clock: the program's own time of day.
#include <chrono>

#include "terminal/terminal_backend.hpp"

namespace terminal {
namespace {

/// A program that reads the clock in a loop gets a short rest on each read.
constexpr std::chrono::milliseconds clock_rest{5};

}  // namespace

console::TimeOfDay TerminalBackend::time_of_day() {
    // Programs wait for a moment by reading the clock in a loop; the rest
    // keeps that from spinning a processor, and the keyboard and resizes
    // are served meanwhile.
    pump(clock_rest);
    return clock_.now();
}

void TerminalBackend::rest(std::chrono::milliseconds longest) {
    pump(longest, true);
}

void TerminalBackend::set_time_of_day(const console::TimeOfDay& time) {
    clock_.set(time);
}

}  // namespace terminal
