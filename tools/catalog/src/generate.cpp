/*
 * Writes a made-up data file of a given layout and number of records, the values drawn from a
 * seeded random generator. A count line comes first, then one line per record, then an end mark.
 * Records are gathered in a text chunk that goes to the stream whenever it grows large, so memory
 * does not rise with the count. The draws are taken in a fixed order from one generator, so an
 * added, removed or moved draw changes the values that follow for the same seed.
 */
#include "catalog/generate.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace catalog {

namespace {

/// splitmix64: small, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // The state is unsigned and wraps on overflow by design; the mixing below works on a copy,
        // so it does not feed back into the state.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // `n` must be above 0. The result runs from 0 to n - 1, so callers add 1 where numbering
    // starts at 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

/// How a field's values are drawn: log-uniform magnitude between `low` and
/// `high`, written with `decimals` places; `sign` -1 negative, +1 positive,
/// 0 either (polarity of the device).
struct FieldRange {
    std::string_view name;
    double low;
    double high;
    int decimals;
    // The table also uses 2 and -2, which depend on the device: 2 puts a minus on P-channel
    // values, -2 on those of the other devices.
    int sign;
};

constexpr std::array ranges{
    FieldRange{"igss_max", 0.001, 10, 3, -2},
    FieldRange{"noise", 2, 30, 1, 1},
    FieldRange{"gain", 500, 20000, 0, 1},
    FieldRange{"idss_max", 0.5, 100, 1, 2},
    FieldRange{"rds_on", 5, 500, 0, 1},
    FieldRange{"crss", 0.3, 10, 2, 1},
    FieldRange{"switching_time", 2, 100, 0, 1},
    FieldRange{"limiting_voltage", 30, 200, 0, 1},
    FieldRange{"regulator_current", 0.2, 10, 2, 1},
    FieldRange{"reverse_current", 0.1, 100, 1, 1},
    FieldRange{"breakdown_voltage", 30, 250, 0, 1},
    FieldRange{"offset", 5, 100, 0, 1},
    FieldRange{"bvgss", 15, 50, 0, 1},
    FieldRange{"bvdss", 30, 1000, 0, 2},
    FieldRange{"pd_max", 0.5, 300, 1, 1},
    FieldRange{"id_max", 0.1, 60, 1, 1},
    FieldRange{"id_max_n", 0.1, 5, 2, 1},
    FieldRange{"rds_on_n", 0.1, 20, 2, 1},
    FieldRange{"id_max_p", 0.1, 5, 2, -1},
    FieldRange{"rds_on_p", 0.1, 20, 2, 1},
    FieldRange{"price", 0.5, 150, 2, 1},
    FieldRange{"spare", 0, 0, 0, 1},
};

// Returns nullptr for a name without a range; the caller then writes 0.
const FieldRange* range_of(std::string_view name) {
    for (const auto& range : ranges) {
        if (range.name == name) return &range;
    }
    return nullptr;
}

void append_fixed(std::string& out, double value, int decimals) {
    std::array<char, 48> buffer{};
    // to_chars ignores the locale, so the decimal sign is a point everywhere. If the text did not
    // fit the buffer, nothing would be appended.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, decimals);
    if (ec == std::errc{}) out.append(buffer.data(), end);
}

/// A quoted part number, as the diskette's files hold them.
void append_part_number(std::string& out, std::string_view prefix, std::int64_t index) {
    out += '"';
    out += prefix;
    std::string digits = std::to_string(index);
    // Pads to seven digits: prefix KV and index 42 give "KV0000042". A longer index is written in
    // full.
    if (digits.size() < 7) out.append(7 - digits.size(), '0');
    out += digits;
    out += '"';
}

}  // namespace

void generate_catalogue(const FileLayout& layout, std::int64_t count, std::ostream& out, std::uint64_t seed) {
    std::uint64_t name_hash = 0xCBF29CE484222325ULL;  // FNV-1a: the same on every platform
    for (char c : layout.name) name_hash = (name_hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    // Mixing in the layout's name gives files generated with the same seed different sequences.
    Random random(seed ^ name_hash);
    // With a count of 0 the loop is skipped and the output is this line and the end mark.
    std::string chunk = std::to_string(count) + "\r\n";
    for (std::int64_t i = 1; i <= count; ++i) {
        if (layout.kind == FileKind::cross_reference) {
            std::string typed;
            std::string replacement;
            append_part_number(typed, "XR", i);
            // Replacements point into a device file generated with the same count.
            append_part_number(replacement, "KV",
                               1 + random.below(static_cast<int>(std::min<std::int64_t>(count, 1 << 30))));
            // The typed number goes into the column the layout names, so either column order
            // works.
            chunk += layout.typed_field == 0 ? typed + ',' + replacement : replacement + ',' + typed;
        } else {
            append_part_number(chunk, "KV", i);
            // One polarity per device: N-channel gate currents negative and
            // drain currents positive, P-channel the other way round.
            bool p_channel = random.below(4) == 0;
            // Field 0 is the part number, already written above.
            for (std::size_t f = 1; f < layout.fields.size(); ++f) {
                chunk += ',';
                std::string_view field = layout.fields[f];
                if (field == "package") {
                    chunk += std::to_string(1 + random.below(15));
                } else if (field == "section") {
                    // One draw in twenty gives -1; the others draw again for a section from 1 to
                    // 12.
                    chunk += random.below(20) == 0 ? "-1" : std::to_string(1 + random.below(12));
                } else if (field == "page") {
                    chunk += std::to_string(1 + random.below(400));
                } else if (const FieldRange* range = range_of(field); range != nullptr && range->high > 0) {
                    // Equal steps of the draw multiply the value equally: for gain, 500 to 20000,
                    // a draw of 0.5 gives 500 * sqrt(40), written as 3162. The test for `high`
                    // above 0 keeps the spare field's 0 / 0 out of this division.
                    double value = range->low * std::pow(range->high / range->low, random.unit());
                    bool negative = range->sign == -1 || (range->sign == -2 && !p_channel) ||
                                    (range->sign == 2 && p_channel);
                    if (negative) chunk += '-';
                    append_fixed(chunk, value, range->decimals);
                } else {
                    chunk += '0';
                }
            }
        }
        chunk += "\r\n";
        if (chunk.size() > (1U << 16)) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    // 0x1A is the DOS end-of-file character; it follows the last record's line end.
    chunk += '\x1a';
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

}  // namespace catalog
