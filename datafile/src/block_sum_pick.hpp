// A kernel part (see block_kernels.hpp), SumPick: the pick of ends for the
// portable kernel (no fast bit deposit, and no table writer of all the
// ends), which selects the ends of a kind among those of a block by their
// order numbers: the byte that holds end k follows from the bytes' bit
// counts summed up to each byte, its bit from the table of bit positions.
// Needs block_bit_positions.hpp. (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "a kernel part: it goes between a kernel_begin_*.hpp and kernel_end.hpp"
#endif

struct SumPick {
    static constexpr std::uint64_t ones = 0x0101010101010101ULL;
    std::uint64_t found = 0;
    std::uint64_t sums = 0;  ///< byte i: the ends in bytes 0 to i (at most 64)
    std::uint32_t count = 0;

    /// Takes the ends of the next block.
    inline void take(std::uint64_t ends) {
        std::uint64_t counts = ends - ((ends >> 1) & 0x5555555555555555ULL);
        counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
        counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        found = ends;
        sums = counts * ones;
        count = static_cast<std::uint32_t>(sums >> 56);
    }

    // The position of end k; any position below 64 when there is none.
    [[nodiscard]] inline std::uint32_t select(unsigned k) const {
        // No borrow: the sums are at most 64, k + 1 at most 64.
        const std::uint64_t beyond = ((sums | (ones * 0x80)) - ones * (k + 1)) & (ones * 0x80);
        const unsigned byte = std::min(static_cast<unsigned>(std::countr_zero(beyond)) / 8, 7U);
        const auto below = static_cast<unsigned>(((sums << 8) >> (8 * byte)) & 0xFF);
        return 8 * byte + bit_positions.at[(found >> (8 * byte)) & 0xFF][(k - below) & 7];
    }

    /// Writes base + the position of end k of the block for each bit k of
    /// `bits` to out[0] on and returns their number; it may write a slot
    /// behind them.
    inline std::uint32_t write(std::uint32_t* out, std::uint32_t base, std::uint64_t bits) const {
        bits &= count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        // The first two without a test on whether they are there (a block
        // holds one or two of a kind as often as not), the rare others
        // after them.
        const std::uint64_t second = bits & (bits - 1);
        out[0] = base + select(static_cast<unsigned>(std::countr_zero(bits | (std::uint64_t{1} << 63))));
        out[1] = base + select(static_cast<unsigned>(std::countr_zero(second | (std::uint64_t{1} << 63))));
        std::uint32_t k = 2;
        for (std::uint64_t more = second & (second - 1); more != 0; more &= more - 1) {
            out[k++] = base + select(static_cast<unsigned>(std::countr_zero(more)));
        }
        return k > 2 ? k : static_cast<std::uint32_t>(bits != 0) + static_cast<std::uint32_t>(second != 0);
    }

    /// Every record is decided by itself.
    static inline std::size_t skip_ruled_out(const number_range::Range&, const char*, const std::uint32_t*,
                                             std::size_t next, std::size_t) {
        return next;
    }
};
