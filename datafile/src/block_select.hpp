// Bits deposited on the set bits of a mask without the bit-deposit
// instruction (or where it is slow): each bit's place found from the
// bytes' bit counts summed up to each byte and the table of bit positions.
// Included inside a kernel's namespace, after its popcount.
#pragma once

struct SumDeposit {
    /// The position of set bit k (from 0) of x, which has more than k.
    static inline int select(std::uint64_t x, unsigned k) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        std::uint64_t counts = x - ((x >> 1) & 0x5555555555555555ULL);
        counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
        counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        // Byte i: the bits of bytes 0 to i (at most 64, so no borrow below).
        const std::uint64_t sums = counts * ones;
        const std::uint64_t beyond = ((sums | (ones * 0x80)) - ones * (k + 1)) & (ones * 0x80);
        const auto byte = static_cast<unsigned>(__builtin_ctzll(beyond)) / 8;
        const auto below = static_cast<unsigned>(((sums << 8) >> (8 * byte)) & 0xFF);
        return static_cast<int>(8 * byte + bit_positions.at[(x >> (8 * byte)) & 0xFF][k - below]);
    }

    /// Bit k of `bits` moved to set bit k of `mask`, for each k.
    static inline std::uint64_t at(std::uint64_t bits, std::uint64_t mask) {
        const int n = popcount(mask);
        if (n < 64) bits &= (std::uint64_t{1} << n) - 1;
        std::uint64_t deposited = 0;
        for (; bits != 0; bits &= bits - 1) {
            deposited |= std::uint64_t{1} << select(mask, static_cast<unsigned>(__builtin_ctzll(bits)));
        }
        return deposited;
    }
};
