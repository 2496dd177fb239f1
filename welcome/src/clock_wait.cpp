#include "welcome/clock_wait.hpp"

#include <algorithm>

namespace welcome {
namespace {

void append_two_digits(std::string& text, int value) {
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string clock_text(const console::TimeOfDay& time) {
    constexpr int seconds_per_day = 24 * 60 * 60;
    int seconds = time.hours * 3600 + time.minutes * 60 + time.seconds + (time.hundredths >= 50 ? 1 : 0);
    seconds = (seconds % seconds_per_day + seconds_per_day) % seconds_per_day;
    std::string text;
    append_two_digits(text, seconds / 3600);
    text.push_back(':');
    append_two_digits(text, seconds / 60 % 60);
    text.push_back(':');
    append_two_digits(text, seconds % 60);
    return text;
}

std::chrono::milliseconds time_until(const console::TimeOfDay& now, std::string_view until) {
    using std::chrono::milliseconds;
    constexpr milliseconds shortest{5};
    constexpr milliseconds longest{1000};
    auto digits = [&](std::size_t at) {
        return at + 1 < until.size() ? (until[at] - '0') * 10 + (until[at + 1] - '0') : 0;
    };
    // The reading shows `until` from half a second before it on.
    const long long until_hundredths = (digits(0) * 3600LL + digits(3) * 60LL + digits(6)) * 100 - 50;
    const long long now_hundredths =
        (now.hours * 3600LL + now.minutes * 60LL + now.seconds) * 100 + now.hundredths;
    const milliseconds left{(until_hundredths - now_hundredths) * 10};
    return std::clamp(left, shortest, longest);
}

void wait_for_clock(console::Console& console, std::string_view until) {
    // The texts have fixed width, so their order is the order of the times.
    for (;;) {
        const console::TimeOfDay now = console.time_of_day();
        if (clock_text(now) >= until) return;
        // In the modern key style a key ends the wait; the key is used up.
        if (console.modern_keys() && console.poll_key()) return;
        // A rest of a second at most: the clock is read again then, however
        // it was set or has turned past midnight meanwhile.
        console.rest(time_until(now, until));
    }
}

}  // namespace welcome
