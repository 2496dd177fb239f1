// Included ahead of every source of the browser edition: the parts of C++20
// that the standard library of Debian's emscripten (libc++ 13) lacks and the
// system uses, so that the programs compile unchanged: std::bit_cast,
// floating-point std::to_chars with a precision, std::from_chars for float
// and std::ranges::fill. Both conversions go through the C library, whose printf and strtof
// work on the whole decimal expansion: exact digits and correctly rounded
// values, the same results as the terminal edition's standard library.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <version>
#endif

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e"
                          : format == chars_format::fixed    ? "%.*f"
                                                             : "%.*g";
    const long room = last - first;
    const int n =
        room > 0 ? std::snprintf(first, static_cast<std::size_t>(room), pattern, precision, value) : -1;
    if (n < 0 || n >= room) return {last, errc::value_too_large};
    return {first + n, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    // from_chars takes no blanks, no "+" and no hexadecimal prefix, which
    // strtof would; those are cut off before the C library sees the text.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last ||
        !((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N')) {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    if (p + 1 < last && *p == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(static_cast<std::size_t>(p + 1 - first));
    errno = 0;
    char* end = nullptr;
    const float result = std::strtof(text.c_str(), &end);
    const long used = end - text.c_str();
    if (used == 0) return {first, errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(result) || result == 0.0F))
        return {first + used, errc::result_out_of_range};
    value = result;
    return {first + used, errc{}};
}

namespace ranges {

struct fill_function {
    template <class Range, class T>
    constexpr auto operator()(Range&& range, const T& value) const {
        auto it = std::begin(range);
        for (auto end = std::end(range); it != end; ++it) *it = value;
        return it;
    }
};
inline constexpr fill_function fill{};

}  // namespace ranges

}  // namespace std

#endif
