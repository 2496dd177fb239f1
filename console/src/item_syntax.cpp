// Number and text items as line input and the data files read them.
#include "console/item_syntax.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace console {

namespace {

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that a float holds exactly (5^10 < 2^24).
constexpr std::array<float, 11> exact_powers{1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                             1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

float convert_with_from_chars(std::string_view text, bool negative, std::size_t mantissa_begin,
                              std::size_t exponent_marker, int magnitude_exponent) {
    // std::from_chars takes neither a leading "+" nor "D" for the exponent:
    // hand it the number as "[-]mantissa[e exponent]".
    std::string normal;
    normal.reserve(text.size() + 1);
    if (negative) normal += '-';
    const std::size_t mantissa_end =
        exponent_marker == std::string_view::npos ? text.size() : exponent_marker;
    normal.append(text.substr(mantissa_begin, mantissa_end - mantissa_begin));
    if (exponent_marker != std::string_view::npos) {
        std::string_view exponent = text.substr(exponent_marker + 1);
        // An exponent marker without digits stands for 10^0.
        if (!exponent.empty() && is_digit(exponent.back())) {
            normal += 'e';
            normal.append(exponent);
        }
    }
    float value = 0.0F;
    const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large: the largest float; too small: zero.
        value = magnitude_exponent > 0 ? std::numeric_limits<float>::max() : 0.0F;
        if (negative) value = -value;
    }
    return value;
}

NumberScan scan_number_general(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa_begin = i;
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits from the first non-zero one
    int kept = 0;         // of them, those in `mantissa`
    int point_shift = 0;  // digits behind the point (lowers the exponent)
    int dropped = 0;      // digits in front of the point beyond `mantissa` (raise it)
    bool any_digit = false;
    auto take_digit = [&](char c, bool behind_point) {
        any_digit = true;
        if (significant == 0 && c == '0') {
            if (behind_point) ++point_shift;
            return;
        }
        ++significant;
        if (kept < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++kept;
            if (behind_point) ++point_shift;
        } else if (!behind_point) {
            ++dropped;
        }
    };
    while (i < n && is_digit(text[i])) take_digit(text[i++], false);
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) take_digit(text[i++], true);
    }
    if (!any_digit) return {};
    std::size_t exponent_marker = std::string_view::npos;
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        exponent_marker = i++;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        while (i < n && is_digit(text[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponent_negative) exponent = -exponent;
    }
    NumberScan scan;
    scan.length = i;
    const long scale = exponent - point_shift + dropped;  // value = mantissa * 10^scale
    if (mantissa == 0) {
        scan.value = negative ? -0.0F : 0.0F;
        return scan;
    }
    if (significant == kept && mantissa < (1U << 24) && scale >= -10 && scale <= 10) {
        // Both operands are exact floats, so one correctly rounded operation
        // gives the float nearest to the decimal value, as from_chars would.
        const float m = static_cast<float>(mantissa);
        const float v = scale < 0 ? m / exact_powers[static_cast<std::size_t>(-scale)]
                                  : m * exact_powers[static_cast<std::size_t>(scale)];
        scan.value = negative ? -v : v;
        return scan;
    }
    const long magnitude = scale + kept;  // value lies near 10^magnitude
    scan.value = convert_with_from_chars(text.substr(0, i), negative, mantissa_begin, exponent_marker,
                                         magnitude > 0 ? 1 : -1);
    return scan;
}

}  // namespace

// The common short forms ("12", "-6.745", ".5") without an exponent and
// with at most 19 digits, read in one pass; anything else goes the general
// way. Both give the float nearest to the decimal value.
NumberScan scan_number(std::string_view text) {
    const char* p = text.data();
    const char* const e = p + text.size();
    bool negative = false;
    if (p < e && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    const char* const digits = p;
    while (p < e && is_digit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const auto whole_digits = p - digits;
    long fraction_digits = 0;
    if (p < e && *p == '.') {
        const char* const fraction = ++p;
        while (p < e && is_digit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fraction_digits = p - fraction;
    }
    const bool exponent_follows = p < e && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd');
    if (whole_digits + fraction_digits == 0 || exponent_follows || whole_digits + fraction_digits > 19 ||
        mantissa >= (1U << 24) || fraction_digits > 10) {
        return scan_number_general(text);
    }
    // Both operands are exact floats: one correctly rounded operation.
    const float m = static_cast<float>(mantissa);
    const float v = fraction_digits == 0 ? m : m / exact_powers[static_cast<std::size_t>(fraction_digits)];
    return {negative ? -v : v, static_cast<std::size_t>(p - text.data())};
}

std::optional<float> parse_number(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_blank(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && is_blank(text[last - 1])) --last;
    const std::string_view item = text.substr(first, last - first);
    if (item.empty()) return 0.0F;
    const NumberScan scan = scan_number(item);
    if (scan.length != item.size()) return std::nullopt;
    return scan.value;
}

float number_item_value(std::string_view item) {
    return scan_number(item).value;
}

float number_item_value_padded(std::string_view item) {
    // An optional sign and at most 8 digits and one point, taken as the
    // eight bytes of one word (byte 0 the first character) and converted
    // without a branch that depends on the digits.
    if constexpr (std::endian::native == std::endian::little) {
        const char* p = item.data();
        const std::size_t n = item.size();
        const bool minus = n > 0 && p[0] == '-';
        const std::size_t sign = minus || (n > 0 && p[0] == '+') ? 1 : 0;
        const std::size_t length = n - sign;
        if (length >= 1 && length <= 8) {
            constexpr std::uint64_t ones = 0x0101010101010101ULL;
            std::uint64_t word = 0;
            std::memcpy(&word, p + sign, sizeof word);
            const std::uint64_t kept =
                length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
            word &= kept;
            // The bytes equal to '.', exactly (no borrow between bytes).
            const std::uint64_t x = word ^ (ones * '.');
            const std::uint64_t points = ~(((x & (ones * 0x7F)) + ones * 0x7F) | x) & (ones * 0x80) & kept;
            // Take the point out (without one, `at` is the end: nothing moves).
            const std::size_t at =
                points != 0 ? static_cast<std::size_t>(std::countr_zero(points)) / 8 : length;
            const std::uint64_t low = at >= 8 ? word : word & ((std::uint64_t{1} << (8 * at)) - 1);
            const std::uint64_t high = at >= 8 ? 0 : ((word >> (8 * at)) >> 8) << (8 * at);
            word = low | high;
            const std::size_t digits = length - (points != 0 ? 1 : 0);
            const std::size_t fraction = digits - at;
            // The digits to the end of the word, '0's in front.
            const std::size_t pad = digits == 0 ? 0 : 8 - digits;
            word = (word << (8 * pad)) | ((ones * '0') & ((std::uint64_t{1} << (8 * pad)) - 1));
            const bool all_digits =
                ((word & (ones * 0xF0)) | (((word + ones * 0x06) & (ones * 0xF0)) >> 4)) == ones * 0x33;
            std::uint64_t v = word & (ones * 0x0F);
            v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
            v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
            v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
            if (all_digits && (points & (points - 1)) == 0 && digits >= 1 && v < (1U << 24)) {
                // Both operands are exact floats: one correctly rounded
                // operation, as in scan_number.
                const float value = static_cast<float>(v) / exact_powers[fraction];
                return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) |
                                            (static_cast<std::uint32_t>(minus) << 31));
            }
        }
    }
    return number_item_value(item);
}

std::optional<std::string> parse_text_line(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i < line.size() && line[i] == text_quote) {
        const std::size_t close = line.find(text_quote, i + 1);
        if (close == std::string_view::npos) return std::string(line.substr(i + 1));
        for (std::size_t k = close + 1; k < line.size(); ++k) {
            if (!is_blank(line[k])) return std::nullopt;
        }
        return std::string(line.substr(i + 1, close - i - 1));
    }
    if (line.find(',', i) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(i));
}

}  // namespace console
