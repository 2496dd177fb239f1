// The word bounds of each item shape for an interval (see number_range.hpp).
#include "number_range.hpp"

#include <algorithm>
#include <string>

#include "console/item_syntax.hpp"

namespace datafile::number_range {

namespace {

constexpr std::int64_t limit = 100'000'000;  // the digits of a shape, at most 8

// The item text of the digits of `m`, `digits` of them (zeros in front),
// with a point in front of the last `fraction` of them when `point`.
std::string item_text(bool negative, std::int64_t m, int digits, int fraction, bool point) {
    std::string text = digits > 0 ? std::to_string(m) : std::string();
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    if (point) text.insert(text.size() - static_cast<std::size_t>(fraction), 1, '.');
    return negative ? "-" + text : text;
}

float value_of(bool negative, std::int64_t m, int fraction) {
    return console::number_item_value(item_text(negative, m, fraction + 1, fraction, fraction > 0));
}

// The first m in [0, limit) for which `holds` (false up to it, true from
// it on), or limit.
template <class Holds>
std::int64_t first_holding(Holds&& holds) {
    std::int64_t low = 0;
    std::int64_t high = limit;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (holds(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

std::uint64_t word_of(const std::string& text) {
    std::uint64_t word = 0;
    for (const char c : text) word = (word << 8) | static_cast<unsigned char>(c);
    return word << (8 * (8 - text.size()));
}

}  // namespace

Range::Range(float lower, float upper) : lower_(lower), upper_(upper) {
    for (const bool negative : {false, true}) {
        for (int fraction = 0; fraction <= 7; ++fraction) {
            // The values of the digits m (with `fraction` of them behind the
            // point) rise with m, or fall for a negative sign: the m whose
            // values lie in the interval run from `first` to `last`.
            const auto at_least_lower = [&](std::int64_t m) {
                return value_of(negative, m, fraction) >= lower;
            };
            const auto at_most_upper = [&](std::int64_t m) {
                return value_of(negative, m, fraction) <= upper;
            };
            std::int64_t first = 0;
            std::int64_t last = 0;
            if (negative) {
                first = first_holding(at_most_upper);
                last = first_holding([&](std::int64_t m) { return !at_least_lower(m); }) - 1;
            } else {
                first = first_holding(at_least_lower);
                last = first_holding([&](std::int64_t m) { return !at_most_upper(m); }) - 1;
            }
            for (std::size_t length = 1; length <= 8; ++length) {
                for (std::size_t point_at = 0; point_at <= length; ++point_at) {
                    const bool point = point_at < length;
                    const int digits = static_cast<int>(point ? length - 1 : length);
                    if ((point ? digits - static_cast<int>(point_at) : 0) != fraction) continue;
                    std::int64_t most = 1;
                    for (int k = 0; k < digits; ++k) most *= 10;
                    const std::int64_t from = std::max<std::int64_t>(first, 0);
                    const std::int64_t to = std::min(last, most - 1);
                    if (from > to) continue;
                    Bounds& bounds = bounds_[shape_index(negative, length, point_at)];
                    // The sign is not part of the word.
                    bounds.lowest = word_of(item_text(false, from, digits, fraction, point));
                    bounds.span = word_of(item_text(false, to, digits, fraction, point)) - bounds.lowest;
                }
            }
        }
    }
}

}  // namespace datafile::number_range
