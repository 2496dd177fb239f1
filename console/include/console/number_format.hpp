// The standard printed form of a single-precision number.
#pragma once

#include <string>

namespace console {

/// Sign position, value rounded to 7 significant digits, trailing zeros
/// dropped, no zero before the point, one trailing blank; fixed or
/// scientific notation. 0.5 -> " .5 ", 12345678 -> " 1.234568E+07 ".
[[nodiscard]] std::string format_number(float value);

/// The same without the sign position's blank and the trailing blank, as
/// STR$ gives without the leading blank (used where a number is part of a text).
[[nodiscard]] std::string format_number_bare(float value);

}  // namespace console
