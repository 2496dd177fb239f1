// The standard printed form of a single-precision number.
#include "console/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "decimal.hpp"

namespace console {

namespace detail {

Decimal round_to_digits(float value, int significant) {
    Decimal result;
    result.negative = std::signbit(value);
    if (value == 0.0F) {
        result.negative = false;
        return result;
    }
    // Every float is exactly a double, and 120 digits hold the exact decimal
    // expansion of any of them (the smallest denormal needs 105), so the
    // rounding below sees the true value, not an already rounded one.
    std::array<char, 160> text{};
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto [end, ec] =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific, 120);
    if (ec != std::errc{}) return result;
    // text: d.ddd...de[+-]xx
    const char* p = text.data();
    const char* e = p;
    while (e < end && *e != 'e') ++e;
    int exponent = 0;
    std::from_chars(*(e + 1) == '+' ? e + 2 : e + 1, end, exponent);

    std::array<char, 8> kept{};
    int n = 0;
    const char* q = p;
    while (q < e && n <= significant) {
        if (*q != '.') kept[static_cast<std::size_t>(n++)] = *q;
        ++q;
    }
    // kept[significant] is the first digit behind the ones kept; as the
    // value is exact, a 5 or more there means at least a half: round up.
    bool up = n > significant && kept[static_cast<std::size_t>(significant)] >= '5';
    n = std::min(n, significant);
    if (up) {
        int i = n - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            // 9.99... became 10.0...: one more power of ten.
            kept[0] = '1';
            for (int j = 1; j < n; ++j) kept[static_cast<std::size_t>(j)] = '0';
            ++exponent;
        }
    }
    while (n > 0 && kept[static_cast<std::size_t>(n - 1)] == '0') --n;
    for (int i = 0; i < n; ++i)
        result.digits[static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(i)];
    result.count = n;
    result.exponent = exponent;
    return result;
}

std::string_view non_finite_text(float value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace detail

std::string format_number_bare(float value) {
    if (!std::isfinite(value)) return std::string(detail::non_finite_text(value));
    const detail::Decimal d = detail::round_to_digits(value);
    if (d.is_zero()) return "0";

    std::string out;
    if (d.negative) out += '-';
    const std::string_view digits = d.digit_text();
    const int before_point = d.exponent + 1;            // digits in front of the point
    const int places_after = d.count - 1 - d.exponent;  // position of the last digit behind it
    if (before_point <= detail::single_precision_digits && places_after <= detail::single_precision_digits) {
        if (before_point > 0) {
            for (int i = 0; i < before_point; ++i)
                out += i < d.count ? digits[static_cast<std::size_t>(i)] : '0';
            if (d.count > before_point) {
                out += '.';
                out.append(digits.substr(static_cast<std::size_t>(before_point)));
            }
        } else {
            out += '.';
            out.append(static_cast<std::size_t>(-before_point), '0');
            out.append(digits);
        }
        return out;
    }
    out += digits[0];
    if (d.count > 1) {
        out += '.';
        out.append(digits.substr(1));
    }
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string format_number(float value) {
    std::string bare = format_number_bare(value);
    std::string out;
    out.reserve(bare.size() + 2);
    if (bare.front() != '-') out += ' ';
    out += bare;
    out += ' ';
    return out;
}

}  // namespace console
