// A kernel part (see block_kernels.hpp), BitDeposit: the pick of ends for
// the kernels of processors that deposit bits fast, which picks the ends of
// a kind by one bit deposit (BMI2) of their order numbers on the block's
// ends. Needs the kernel's popcount and, from block_kernels_body.hpp,
// write_positions. (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "a kernel part: it goes between a kernel_begin_*.hpp and kernel_end.hpp"
#endif

struct BitDeposit {
    std::uint64_t found = 0;
    std::uint32_t count = 0;

    inline void take(std::uint64_t ends) {
        found = ends;
        count = static_cast<std::uint32_t>(popcount(ends));
    }

    [[gnu::always_inline]] inline std::uint32_t write(std::uint32_t* out, std::uint32_t base,
                                                      std::uint64_t bits) const {
        return write_positions(out, base, _pdep_u64(bits, found));
    }

    /// Every record is decided by itself.
    static inline std::size_t skip_ruled_out(const number_range::Range&, const char*, const std::uint32_t*,
                                             std::size_t next, std::size_t) {
        return next;
    }
};
