// Item-end positions from a 64-bit mask, for the kernel with neither a
// compress instruction nor byte unpacks (portable). Included inside a
// kernel's namespace, after its popcount.
#pragma once

// Eight ends without a test for each (more in the rare block that holds
// more), in two halves for two short chains of bit clearing.
inline int write_half(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    const int n = popcount(x);
    for (int k = 0; k < 8; ++k) {
        out[k] = base + static_cast<std::uint32_t>(__builtin_ctzll(x | (std::uint64_t{1} << 63)));
        x &= x - 1;
    }
    for (int k = 8; k < n; ++k) {
        out[k] = base + static_cast<std::uint32_t>(__builtin_ctzll(x));
        x &= x - 1;
    }
    return n;
}

inline int write_ends(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    const int low = write_half(out, base, x & 0xFFFFFFFFU);
    return low + write_half(out + low, base + 32, x >> 32);
}
