// A kernel part (see block_kernels.hpp), TablePick: the pick of ends for
// the kernels with a table writer of ends but no fast bit deposit. Every end
// of a block is written once (the kernel's write_ends), the wanted ones
// taken from there by their order numbers. Needs the kernel's write_ends.
// (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "a kernel part: it goes between a kernel_begin_*.hpp and kernel_end.hpp"
#endif

struct TablePick {
    std::uint32_t at[block + 16] = {};  // the block's ends, as positions in it
    std::uint32_t count = 0;

    /// Takes the ends of the next block.
    inline void take(std::uint64_t found) { count = static_cast<std::uint32_t>(write_ends(at, 0, found)); }

    /// Writes base + the position of end k of the block for each bit k of
    /// `bits` to out[0] on and returns their number; it may write a slot
    /// behind them.
    inline std::uint32_t write(std::uint32_t* out, std::uint32_t base, std::uint64_t bits) const {
        bits &= count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        // The first two without a test on whether they are there (a block
        // holds one or two of a kind as often as not), the rare others
        // after them.
        const std::uint64_t second = bits & (bits - 1);
        out[0] = base + at[std::countr_zero(bits | (std::uint64_t{1} << 63))];
        out[1] = base + at[std::countr_zero(second | (std::uint64_t{1} << 63))];
        // (Counted as they go: without the instruction a bit count costs more.)
        std::uint32_t k = 2;
        for (std::uint64_t more = second & (second - 1); more != 0; more &= more - 1) {
            out[k++] = base + at[std::countr_zero(more)];
        }
        return k > 2 ? k : static_cast<std::uint32_t>(bits != 0) + static_cast<std::uint32_t>(second != 0);
    }

    /// Every record is decided by itself.
    static inline std::size_t skip_ruled_out(const number_range::Range&, const char*, const std::uint32_t*,
                                             std::size_t next, std::size_t) {
        return next;
    }
};
