// Testing a number item against a closed interval in one pass over its
// bytes, with no branch on its digits.
//
// A plain number item is an optional sign and at most 8 digits with at
// most one point. With k digits in front of its point, the first of them
// not 0, its decimal value d has 10^(k-1) <= |d| < 10^k; with none or a
// single 0 there, |d| < 1. Rounding to the nearest float keeps order and
// 10^0 to 10^8 are floats, so its value v lies in [10^(k-1), 10^k] (in
// [0, 1] for the second kind), with the sign: where that range misses the
// interval, v does too, and nothing is converted. Otherwise, with its digits
// m below 2^24 and f of them behind the point, m and 10^f are floats and one
// correctly rounded division gives v, as the item reader's conversion does.
// Anything else is left to that conversion.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace guide_common::number_range {

/// What a plain number item is, from one look at its bytes; its value is
/// worked out only when asked for.
struct Plain {
    bool plain = false;  ///< the form above
    bool negative = false;
    int magnitude = -1;  ///< 0 for |d| < 1, k as above; -1 with zeros in front

    /// Its digits, 0 to 9 a byte, the first in the lowest, the point 0xFE.
    std::uint64_t digits = 0;
    std::uint64_t kept = 0;    ///< the bytes of the item
    std::uint64_t points = 0;  ///< the top bit of the point's byte
    int length = 0;            ///< behind the sign
    int whole = 0;             ///< digits in front of the point

    /// Whether value() is the item's value (up to the sign of 0): its digits
    /// lie below 2^24.
    [[nodiscard]] bool exact(std::uint32_t& mantissa) const {
        const bool point = points != 0;
        // The digits without the point, the last one in the top byte and
        // zeros in front, summed up eight at a time.
        const std::uint64_t bare = digits & kept & ~((points >> 7) * 0xFF);
        const std::uint64_t below = ((points & (0 - points)) >> 7) - 1;  // all ones without a point
        std::uint64_t v = (bare & below) | ((bare >> 8) & ~below);
        const int count = length - static_cast<int>(point);
        v <<= static_cast<unsigned>(8 * (8 - count)) & 63;  // (no digit: "." stays 0)
        v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
        v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
        v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
        mantissa = static_cast<std::uint32_t>(v);
        return v < (std::uint64_t{1} << 24);
    }

    /// Its value from exact()'s mantissa: one correctly rounded division.
    [[nodiscard]] float value(std::uint32_t mantissa) const {
        constexpr std::array<float, 8> powers{1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F};
        const auto fraction = static_cast<std::size_t>(points != 0 ? length - 1 - whole : 0);
        const float magnitude_value = static_cast<float>(mantissa) / powers[fraction & 7];
        return negative ? -magnitude_value : magnitude_value;
    }
};

/// `item` must have 9 readable bytes from its start (the reader's padding).
inline Plain read_plain(std::string_view item) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t high = ones * 0x80;
    const char* p = item.data();
    Plain result;
    // The tests select rather than branch: the digits of data files vary
    // from item to item.
    result.negative = p[0] == '-';
    const std::size_t sign =
        static_cast<std::size_t>(result.negative) | static_cast<std::size_t>(p[0] == '+');
    const std::size_t length = item.size() - sign;
    if ((item.size() - 1 >= 9) | (length - 1 >= 8)) return result;
    std::uint64_t w = 0;
    std::memcpy(&w, p + sign, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    const std::uint64_t kept = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
    // Digits become 0 to 9 and the point 0xFE, byte by byte (no borrow).
    const std::uint64_t x = ((w | high) - ones * '0') ^ high;
    const std::uint64_t not_digit = ((((x | high) - ones * 10) | x | w) & high);
    const std::uint64_t t = x ^ (ones * 0xFE);
    const std::uint64_t points = ~(((t & ~high) + ~high) | t) & high & kept;
    if (((not_digit & kept & ~points) | (points & (points - 1))) != 0) return result;
    result.plain = true;
    result.length = static_cast<int>(length);
    result.whole = points != 0 ? __builtin_ctzll(points) / 8 : result.length;
    // No digit in front of the point: 0; a 0 first: 0 when it is the only one.
    const int after_zero = result.whole == 1 ? 0 : -1;
    result.magnitude = (w & 0xFF) == '0' ? after_zero : result.whole;
    result.digits = x;
    result.kept = kept;
    result.points = points;
    return result;
}

/// read_plain's magnitude (-1 when not plain, or with zeros in front) and
/// sign alone, in fewer steps.
inline int magnitude_class(std::string_view item, bool& negative) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t high = ones * 0x80;
    const char* p = item.data();
    // The tests are written so that they select rather than branch: the
    // digits of data files vary from item to item.
    negative = p[0] == '-';
    const std::size_t sign = static_cast<std::size_t>(negative) | static_cast<std::size_t>(p[0] == '+');
    const std::size_t length = item.size() - sign;
    if ((item.size() - 1 >= 9) | (length - 1 >= 8)) return -1;
    std::uint64_t w = 0;
    std::memcpy(&w, p + sign, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    const std::uint64_t kept = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
    // Digits become 0 to 9 and the point 0xFE, byte by byte (no borrow).
    const std::uint64_t x = ((w | high) - ones * '0') ^ high;
    const std::uint64_t not_digit = ((((x | high) - ones * 10) | x | w) & high);
    const std::uint64_t t = x ^ (ones * 0xFE);
    const std::uint64_t points = ~(((t & ~high) + ~high) | t) & high & kept;
    if (((not_digit & kept & ~points) | (points & (points - 1))) != 0) return -1;
    const int whole = points != 0 ? __builtin_ctzll(points) / 8 : static_cast<int>(length);
    // No digit in front of the point: 0; a 0 first: 0 when it is the only one.
    const int after_zero = whole == 1 ? 0 : -1;
    return (w & 0xFF) == '0' ? after_zero : whole;
}

/// A closed interval with, for each sign and magnitude, whether a value of
/// that magnitude can lie in it.
class Range {
public:
    Range(float lower, float upper) : lower_(lower), upper_(upper) {
        float bottom = 0.0F;
        float top = 1.0F;
        for (std::size_t k = 0; k < magnitudes; ++k) {
            // Magnitude 0: [0, 1]; k: [10^(k-1), 10^k].
            may_[0][k] = bottom <= upper && lower <= top;
            may_[1][k] = -top <= upper && lower <= -bottom;
            bottom = top;
            top *= 10.0F;
        }
    }

    [[nodiscard]] bool contains(float value) const { return lower_ <= value && value <= upper_; }

    enum class Decision { outside, inside, unknown };

    /// Whether the value of a number item lies in the interval, decided
    /// from its bytes where it is a plain number item.
    [[nodiscard]] Decision decide(std::string_view item) const {
        // The magnitude alone first: it decides most items of a search.
        bool negative = false;
        const int magnitude = magnitude_class(item, negative);
        if (magnitude >= 0 &&
            !may_[static_cast<std::size_t>(negative)][static_cast<std::size_t>(magnitude)]) {
            return Decision::outside;
        }
        const Plain plain = read_plain(item);
        std::uint32_t mantissa = 0;
        if (!plain.plain || !plain.exact(mantissa)) return Decision::unknown;
        return contains(plain.value(mantissa)) ? Decision::inside : Decision::outside;
    }

private:
    static constexpr std::size_t magnitudes = 9;
    float lower_;
    float upper_;
    std::array<std::array<bool, magnitudes>, 2> may_{};
};

}  // namespace guide_common::number_range
