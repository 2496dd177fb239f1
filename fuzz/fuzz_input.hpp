// Splitting a fuzzer's bytes into the pieces a target needs: small numbers
// from the front, byte strings of a given length, and the rest.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    [[nodiscard]] bool empty() const { return bytes_.empty(); }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }

    /// The next byte, 0 when none is left.
    std::uint8_t byte() {
        if (bytes_.empty()) return 0;
        auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    /// A number in [0, n) from the next byte (n at most 256).
    int below(int n) { return n <= 0 ? 0 : byte() % n; }
    /// Four bytes as a float bit pattern: every value, NaN and infinities too.
    float any_float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | byte();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    /// Up to `n` bytes.
    std::string_view take(std::size_t n) {
        n = std::min(n, bytes_.size());
        std::string_view piece = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return piece;
    }
    /// A piece whose length is the next byte (or two).
    std::string_view piece(std::size_t longest = 255) {
        std::size_t n = byte();
        if (longest > 255) n = n << 8 | byte();
        return take(std::min(n, longest));
    }
    /// Everything left.
    std::string_view rest() {
        std::string_view all = bytes_;
        bytes_ = {};
        return all;
    }

private:
    std::string_view bytes_;
};

}  // namespace fuzz
