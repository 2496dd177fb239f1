// A float as the decimal the programs show: its exact value rounded to a
// number of significant digits, halves away from zero.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace console::detail {

inline constexpr int single_precision_digits = 7;

/// digits[0..count) are the significant digits without trailing zeros
/// (count 0 for zero); the value is d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::array<char, single_precision_digits> digits{};
    int count = 0;
    int exponent = 0;

    [[nodiscard]] bool is_zero() const { return count == 0; }
    [[nodiscard]] std::string_view digit_text() const {
        return {digits.data(), static_cast<std::size_t>(count)};
    }
};

/// Rounds a finite float to `significant` (1-7) digits.
[[nodiscard]] Decimal round_to_digits(float value, int significant = single_precision_digits);

/// The text written for a value that is not finite.
[[nodiscard]] std::string_view non_finite_text(float value);

}  // namespace console::detail
