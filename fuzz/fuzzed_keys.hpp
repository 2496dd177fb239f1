// Keys from a fuzzer's bytes, typed into the in-memory PC so that every key
// reaches a wait: none is discarded as typed ahead, and a poll sees them too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console.hpp"
#include "memory_pc.hpp"

namespace fuzz {

/// A key from one byte: most bytes are themselves, a few are the extended
/// keys the programs know (cursor keys, function keys, HOME, END, ...).
inline console::Key key_from_byte(std::uint8_t b) {
    constexpr std::array<std::uint8_t, 16> extended = {59, 60, 61, 68, 71, 72, 73,  75,
                                                       77, 79, 80, 81, 82, 83, 133, 134};
    if (b >= 0xF0) return console::Key::extended(extended[b & 0x0F]);
    return console::Key::normal(b);
}

inline void type_fuzzed_keys(test_support::MemoryPc& pc, std::string_view bytes) {
    pc.keep_typed_ahead = true;
    for (char b : bytes) pc.type_ahead(key_from_byte(static_cast<std::uint8_t>(b)));
}

}  // namespace fuzz
