// Numbers written through a mask: "#" digit positions, "." the point, a
// leading "+" for the sign, "_" for a literal character, "%" in front of a
// number that needs more positions than the mask gives.
#include "console/mask_format.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/number_format.hpp"
#include "decimal.hpp"

namespace console {

namespace {

struct Field {
    bool plus = false;   // "+" in front: the sign is always written
    int before = 0;      // "#" in front of the point
    bool point = false;  // a "." is part of the field
    int after = 0;       // "#" behind the point
};

bool field_starts(std::string_view mask, std::size_t i) {
    auto at = [&](std::size_t k) { return k < mask.size() ? mask[k] : '\0'; };
    const char c = at(i);
    if (c == '#') return true;
    if (c == '.') return at(i + 1) == '#';
    if (c == '+') return at(i + 1) == '#' || (at(i + 1) == '.' && at(i + 2) == '#');
    return false;
}

// Reads the field starting at mask[i]; returns the index behind it.
std::size_t read_field(std::string_view mask, std::size_t i, Field& field) {
    if (mask[i] == '+') {
        field.plus = true;
        ++i;
    }
    while (i < mask.size() && mask[i] == '#') {
        ++field.before;
        ++i;
    }
    if (i < mask.size() && mask[i] == '.') {
        field.point = true;
        ++i;
        while (i < mask.size() && mask[i] == '#') {
            ++field.after;
            ++i;
        }
    }
    return i;
}

// The value as the standard printed form holds it (7 significant digits),
// rounded to `places` digits behind the point, halves away from zero.
// Rounding the shown value, not the binary one, keeps a mask in agreement
// with the printed form: a value printed as .35 is written as 0.4 by "#.#".
struct Rounded {
    bool negative = false;  // the value is below zero
    std::string whole;      // digits in front of the point, no leading zeros; empty for 0
    std::string fraction;   // exactly `places` digits
};

Rounded round_to_places(float value, int places) {
    const detail::Decimal d = detail::round_to_digits(value);
    Rounded r;
    r.negative = d.negative;
    // All digits down to the place behind the last kept one (for rounding).
    // Digit k of the result has the value 10^(top - k).
    const int top = std::max(d.exponent, 0);
    const int length = top + places + 2;  // positions top .. -(places + 1)
    std::string all(static_cast<std::size_t>(length), '0');
    for (int i = 0; i < d.count; ++i) {
        const int power = d.exponent - i;
        const int k = top - power;
        if (k >= 0 && k < length) all[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(i)];
    }
    // Halves away from zero: the first dropped digit alone decides whether
    // the rest is at least a half.
    const bool up = all.back() >= '5';
    all.pop_back();
    if (up) {
        int k = static_cast<int>(all.size()) - 1;
        while (k >= 0 && all[static_cast<std::size_t>(k)] == '9') all[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            ++all[static_cast<std::size_t>(k)];
        } else {
            all.insert(all.begin(), '1');
        }
    }
    const std::size_t whole_length = all.size() - static_cast<std::size_t>(places);
    r.whole = all.substr(0, whole_length);
    r.fraction = all.substr(whole_length);
    r.whole.erase(0, std::min(r.whole.find_first_not_of('0'), r.whole.size()));
    // A negative number keeps its sign whatever its digits round to (an
    // N-channel current of -0.0004 stays negative as "-.000"); zero and
    // negative zero have none.
    if (value == 0.0F) r.negative = false;
    return r;
}

void write_field(std::string& out, const Field& field, float value) {
    if (!std::isfinite(value)) {
        out += '%';
        out += detail::non_finite_text(value);
        return;
    }
    const Rounded r = round_to_places(value, field.after);
    std::string sign;
    if (field.plus) {
        sign = r.negative ? "-" : "+";
    } else if (r.negative) {
        sign = "-";
    }
    const int positions = field.before + (field.plus ? 1 : 0);
    std::string whole = r.whole;
    if (whole.empty()) {
        // A whole number always shows its digit; with a point, a number
        // below 1 gets a "0" when the mask has a digit position in front of
        // the point that the sign leaves free.
        const bool room = static_cast<int>(sign.size()) + 1 <= positions;
        if (!field.point || (field.before > 0 && room)) whole = "0";
    }
    const int needed = static_cast<int>(sign.size() + whole.size());
    if (needed > positions) {
        out += '%';
    } else {
        out.append(static_cast<std::size_t>(positions - needed), ' ');
    }
    out += sign;
    out += whole;
    if (field.point) {
        out += '.';
        out += r.fraction;
    }
}

}  // namespace

std::string format_masked(std::string_view mask, float value) {
    std::string out;
    bool written = false;
    std::size_t i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        if (c == '_') {
            // "_" writes the next mask character as it is.
            if (i + 1 < mask.size()) {
                out += mask[i + 1];
                i += 2;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (field_starts(mask, i)) {
            // A second field would be for a second number: the text ends.
            if (written) break;
            Field field;
            i = read_field(mask, i, field);
            write_field(out, field, value);
            written = true;
            continue;
        }
        out += c;
        ++i;
    }
    if (!written) {
        // A mask without digit positions cannot show the number at all.
        out += '%';
        out += format_number_bare(value);
    }
    return out;
}

}  // namespace console
