// The program's own time of day. The PC lets a program set its clock; here
// the machine's clock is shared and needs privileges, so each program keeps
// a time of day of its own that starts from the system time and runs on the
// monotonic clock.
#pragma once

#include <chrono>
#include <functional>

#include "console/roles.hpp"

namespace dos {

class ProgramClock {
public:
    using Source = std::function<std::chrono::steady_clock::time_point()>;

    /// Starts at the system's local time of day.
    ProgramClock();
    /// Starts at `start`, running on `source` (for tests).
    ProgramClock(const console::TimeOfDay& start, Source source);

    [[nodiscard]] console::TimeOfDay now() const;
    void set(const console::TimeOfDay& time);

private:
    Source source_;
    long long origin_hundredths_ = 0;  // the time of day at origin_
    std::chrono::steady_clock::time_point origin_;
};

}  // namespace dos
