// Ruling a number item out of a closed interval from one look at its bytes,
// with no branch on its digits.
//
// A plain number item is an optional sign and at most 8 digits with at
// most one point. With k digits in front of its point, the first of them
// not 0, its decimal value d has 10^(k-1) <= |d| < 10^k; with none or a
// single 0 there, |d| < 1. Rounding to the nearest float keeps order and
// 10^0 to 10^8 are floats, so its value v lies in [10^(k-1), 10^k] (in
// [0, 1] for the second kind), with the sign: where that range misses the
// interval, v does too, and nothing is converted. Anything else is converted
// (console::number_item_value_padded) and its value tested.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace datafile::number_range {

/// The magnitude of a plain number item (-1 when not plain, or with zeros
/// in front) and its sign. `item` must have 9 readable bytes from its start
/// (the reader's padding).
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
    // A point is the byte '.' itself: 0xAE maps to 0xFE as well, and is
    // told apart by its high bit.
    const std::uint64_t t = x ^ (ones * 0xFE);
    const std::uint64_t points = ~(((t & ~high) + ~high) | t | w) & high & kept;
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
    Range(float lower, float upper) {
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

    /// Whether the value of a number item may lie in the interval: false
    /// when its digits alone put it outside (then it is not converted).
    [[nodiscard]] bool may_hold(std::string_view item) const {
        bool negative = false;
        const int magnitude = magnitude_class(item, negative);
        return magnitude < 0 || may_[static_cast<std::size_t>(negative)][static_cast<std::size_t>(magnitude)];
    }

private:
    static constexpr std::size_t magnitudes = 9;
    std::array<std::array<bool, magnitudes>, 2> may_{};
};

}  // namespace datafile::number_range
