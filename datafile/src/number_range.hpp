// Deciding whether a number item lies in a closed interval from its bytes,
// with no branch on its digits and, for the items the data files hold, no
// conversion to a number.
//
// A plain number item is an optional sign and at most 8 characters, digits
// with at most one point. Its shape is its sign, its length and where its
// point stands. The items of one shape hold digits in the same places, so
// read as big-endian words (first character highest) they are in the order
// of their decimal values: of a positive shape in increasing, of a negative
// one in decreasing order. Rounding to the nearest float keeps that order,
// so the items of a shape whose values lie in the interval are those whose
// words lie between two bounds, found once per interval. Anything else is
// converted (console::number_item_value_padded) and its value tested.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace datafile::number_range {

/// What the bytes of an item say about an interval.
enum Decision : std::uint8_t {
    out = 0,      ///< its value lies outside
    in = 1,       ///< its value lies inside
    convert = 2,  ///< convert it and test its value
};

/// Shapes: sign (2) x length 1 to 8 x the point's place (0 to length - 1,
/// or length for none).
inline constexpr std::size_t shape_count = 2 * 8 * 9;

inline constexpr std::size_t shape_index(bool negative, std::size_t length, std::size_t point_at) {
    return (static_cast<std::size_t>(negative) * 8 + length - 1) * 9 + point_at;
}

/// A closed interval with, for each shape, the bounds of the words of the
/// items in it.
class Range {
public:
    Range(float lower, float upper);

    /// What the bytes of `item` decide. `item` must have 9 readable bytes
    /// from its start (the reader's padding).
    [[nodiscard]] [[gnu::always_inline]] inline Decision decide(std::string_view item) const {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t high = ones * 0x80;
        const char* p = item.data();
        // The tests are written so that they select rather than branch: the
        // digits of data files vary from item to item.
        const bool negative = p[0] == '-';
        const std::size_t sign = static_cast<std::size_t>(negative) | static_cast<std::size_t>(p[0] == '+');
        const std::size_t length = item.size() - sign;
        if ((item.size() - 1 >= 9) | (length - 1 >= 8)) return convert;
        std::uint64_t w = 0;
        std::memcpy(&w, p + sign, sizeof w);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        const std::uint64_t kept = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
        // Digits become 0 to 9, byte by byte (no borrow); a byte with its
        // top bit set is no digit whatever it becomes.
        const std::uint64_t x = ((w | high) - ones * '0') ^ high;
        const std::uint64_t not_digit = (((x | high) - ones * 10) | x | w) & high;
        // The bytes equal to '.', exactly.
        const std::uint64_t t = w ^ (ones * '.');
        const std::uint64_t points = ~(((t & ~high) + ~high) | t) & high & kept;
        if (((not_digit & kept & ~points) | (points & (points - 1))) != 0) return convert;
        const std::size_t point_at =
            points != 0 ? static_cast<std::size_t>(std::countr_zero(points)) / 8 : length;
        const std::uint64_t word = __builtin_bswap64(w & kept);
        const Bounds& bounds = bounds_[shape_index(negative, length, point_at)];
        // One compare, which the compiler does not split into branches.
        return static_cast<Decision>(word - bounds.lowest <= bounds.span);
    }

    /// What the bytes of the item from `p` up to the first comma or line
    /// end decide, as decide does for those bytes (convert when one stands
    /// first or none within 9 bytes). `p` must have 16 readable bytes.
    [[nodiscard]] [[gnu::always_inline]] inline Decision decide_item(const char* p) const {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t high = ones * 0x80;
        const bool negative = p[0] == '-';
        const std::size_t sign = static_cast<std::size_t>(negative) | static_cast<std::size_t>(p[0] == '+');
        // Both words are loaded and one selected: the loads do not wait
        // for the sign.
        std::uint64_t unsigned_word = 0;
        std::uint64_t signed_word = 0;
        std::memcpy(&unsigned_word, p, sizeof unsigned_word);
        std::memcpy(&signed_word, p + 1, sizeof signed_word);
        std::uint64_t w = sign != 0 ? signed_word : unsigned_word;
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        const std::uint64_t x = ((w | high) - ones * '0') ^ high;
        const std::uint64_t not_digit = (((x | high) - ones * 10) | x | w) & high;
        const std::uint64_t t = w ^ (ones * '.');
        const std::uint64_t points = ~(((t & ~high) + ~high) | t) & high;
        // The digits and points run up to the first other byte, which must
        // end the item; with none in the 8 bytes, the byte behind them must.
        // (Selects without a branch: numbers with and without a point,
        // of any length, follow each other. countr_zero(0) is 64.)
        const std::uint64_t others = not_digit & ~points;
        const std::size_t length = static_cast<std::size_t>(std::countr_zero(others)) / 8;
        const char behind = p[sign + length];
        // A length of 0 is converted: its mask does not matter.
        const std::uint64_t kept =
            ~std::uint64_t{0} >> (8 * (8 - (length | static_cast<std::size_t>(length == 0))));
        const std::uint64_t point = points & kept;
        if ((length == 0) | !is_separator(behind) | ((point & (point - 1)) != 0)) return convert;
        const std::size_t point_at = std::min(static_cast<std::size_t>(std::countr_zero(point)) / 8, length);
        const std::uint64_t word = __builtin_bswap64(w & kept);
        const Bounds& bounds = bounds_[shape_index(negative, length, point_at)];
        return static_cast<Decision>(word - bounds.lowest <= bounds.span);
    }

    /// The bounds as words, two a shape (the lowest word, the span), in
    /// the order of shape_index: for kernels that decide several items at
    /// once as decide_item does.
    [[nodiscard]] const std::uint64_t* bound_words() const { return &bounds_[0].lowest; }

    [[nodiscard]] bool contains(float value) const { return lower_ <= value && value <= upper_; }

private:
    static bool is_separator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    // The words from `lowest` to `lowest + span`. None: no word of digits
    // is all ones, so word - lowest (word + 1) is above a span of 0.
    struct Bounds {
        std::uint64_t lowest = ~std::uint64_t{0};
        std::uint64_t span = 0;
    };
    static_assert(sizeof(Bounds) == 2 * sizeof(std::uint64_t));

    float lower_;
    float upper_;
    std::array<Bounds, shape_count> bounds_{};
};

}  // namespace datafile::number_range
