// Testing a number item against a closed interval, converting it only when
// its digits alone do not decide.
//
// A plain number item (an optional sign, digits with at most one point, no
// more than 8 characters behind the sign) with k digits in front of its
// point, the first of them not 0, has a decimal value d with
// 10^(k-1) <= |d| < 10^k; one with none or a single 0 there has |d| < 1.
// Rounding to the nearest float keeps order and 10^0 to 10^8 are floats, so
// its value v lies in [10^(k-1), 10^k] (in [0, 1] for the second kind), with
// the sign. Where that range misses the interval, v does too.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace guide_common::number_range {

/// The magnitude class of a number item: 0 for |d| < 1, k for k digits in
/// front of the point, the first not 0; -1 when not a plain number item.
/// `item` must have 9 readable bytes from its start (the reader's padding).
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

/// A closed interval with, for each sign and magnitude class, whether a
/// value of that class can lie in it.
class Range {
public:
    Range(float lower, float upper) : lower_(lower), upper_(upper) {
        float bottom = 0.0F;
        float top = 1.0F;
        for (std::size_t k = 0; k < classes; ++k) {
            // Class 0: [0, 1]; class k: [10^(k-1), 10^k].
            may_[0][k] = bottom <= upper && lower <= top;
            may_[1][k] = -top <= upper && lower <= -bottom;
            bottom = top;
            top *= 10.0F;
        }
    }

    [[nodiscard]] bool contains(float value) const { return lower_ <= value && value <= upper_; }

    /// Whether the item's value may lie in the interval: false only when
    /// its digits put it outside.
    [[nodiscard]] bool may_contain(std::string_view item) const {
        bool negative = false;
        const int k = magnitude_class(item, negative);
        return k < 0 || may_[static_cast<std::size_t>(negative)][static_cast<std::size_t>(k)];
    }

private:
    static constexpr std::size_t classes = 9;
    float lower_;
    float upper_;
    std::array<std::array<bool, classes>, 2> may_{};
};

}  // namespace guide_common::number_range
