#include "welcome/clock_wait.hpp"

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

void wait_for_clock(console::Console& console, std::string_view until) {
    // The texts have fixed width, so their order is the order of the times.
    while (clock_text(console.time_of_day()) < until) {
        // In the modern key style a key ends the wait; the key is used up.
        if (console.modern_keys() && console.poll_key()) return;
    }
}

}  // namespace welcome
