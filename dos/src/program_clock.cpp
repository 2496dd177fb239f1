/*
 * Keeps a time of day as an origin in hundredths of a second plus the time elapsed on a monotonic
 * source. Setting the clock moves only this origin, and now() computes the current time from it
 * afresh, so nothing has to tick in between.
 */
#include "dos/program_clock.hpp"

#include <ctime>

namespace dos {
namespace {

constexpr long long hundredths_per_day = 24LL * 60 * 60 * 100;

// Wraps into one day: 24:00:00.00 becomes 0, and a negative total counts back from midnight.
long long to_hundredths(const console::TimeOfDay& t) {
    long long h = ((static_cast<long long>(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
    h %= hundredths_per_day;
    return h < 0 ? h + hundredths_per_day : h;
}

console::TimeOfDay system_time_of_day() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
    int hundredths =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10);
    // Keeps the field within two digits should the conversion to time_t not have rounded down.
    if (hundredths < 0 || hundredths > 99) hundredths = 0;
    return {local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

}  // namespace

ProgramClock::ProgramClock()
    : ProgramClock(system_time_of_day(), [] { return std::chrono::steady_clock::now(); }) {}

// source_ must stay declared before origin_, because members are initialised in declaration order
// and origin_ calls it.
ProgramClock::ProgramClock(const console::TimeOfDay& start, Source source)
    : source_(std::move(source)), origin_hundredths_(to_hundredths(start)), origin_(source_()) {}

console::TimeOfDay ProgramClock::now() const {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(source_() - origin_).count() / 10;
    // Wraps past midnight: 23:59:59.50 is 8639950, and 75 hundredths later 8640025 leaves 25, or
    // 00:00:00.25.
    long long h = (origin_hundredths_ + elapsed) % hundredths_per_day;
    console::TimeOfDay t;
    t.hundredths = static_cast<int>(h % 100);
    h /= 100;
    t.seconds = static_cast<int>(h % 60);
    h /= 60;
    t.minutes = static_cast<int>(h % 60);
    t.hours = static_cast<int>(h / 60);
    return t;
}

void ProgramClock::set(const console::TimeOfDay& time) {
    origin_hundredths_ = to_hundredths(time);
    origin_ = source_();
}

}  // namespace dos
