// The program's own time of day.
#include "dos/program_clock.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Checks ProgramClock against a steady clock moved by hand: the tests add to now and read the time
// again, so nothing waits. The clock reads it through a lambda that holds this, so a FakeTime must
// outlive its clock and stay where it is. The last test runs on the real time instead.
struct FakeTime {
    std::chrono::steady_clock::time_point now{};
    dos::ProgramClock::Source source() {
        return [this] { return now; };
    }
};

std::string shown(const console::TimeOfDay& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
    return text;
}

TEST(ProgramClock, RunsFromItsStartAndAcrossMidnight) {
    FakeTime time;
    dos::ProgramClock clock({23, 59, 58, 50}, time.source());
    EXPECT_EQ(shown(clock.now()), "23:59:58.50");
    time.now += 1490ms;
    EXPECT_EQ(shown(clock.now()), "23:59:59.99");
    time.now += 10ms;
    EXPECT_EQ(shown(clock.now()), "00:00:00.00");
    time.now += 5s;
    EXPECT_EQ(shown(clock.now()), "00:00:05.00");
}

TEST(ProgramClock, SetTimeIsTheProgramsOwn) {
    FakeTime time;
    dos::ProgramClock clock({14, 30, 0, 0}, time.source());
    time.now += 3s;
    // Three seconds have passed, yet the next reading is zero: elapsed time counts from the last
    // set, not from construction.
    clock.set({0, 0, 0, 0});
    EXPECT_EQ(shown(clock.now()), "00:00:00.00");
    time.now += 4500ms;
    EXPECT_EQ(shown(clock.now()), "00:00:04.50");
    clock.set({25, 0, 0, 0});  // beyond a day wraps as the clock would
    EXPECT_EQ(shown(clock.now()), "01:00:00.00");
}

TEST(ProgramClock, StartsFromTheSystemTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    dos::ProgramClock clock;
    console::TimeOfDay t = clock.now();
    int got = t.hours * 3600 + t.minutes * 60 + t.seconds;
    int want = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Taken round the day, so midnight between the two readings does no harm: got 0 and want 86399
    // give 1.
    int diff = (got - want + 86400) % 86400;
    EXPECT_TRUE(diff <= 2 || diff >= 86398) << shown(t);
}

}  // namespace
