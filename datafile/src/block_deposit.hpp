// Item ends of a kind by one bit deposit (BMI2) of their order numbers on
// the block's ends, for the kernels of processors that deposit fast.
// Included inside a kernel's namespace, after block_kernels_body.hpp.
#pragma once

struct BitDeposit {
    std::uint64_t found = 0;
    std::uint32_t count = 0;

    BLOCK_SCAN_TARGET inline void take(std::uint64_t ends) {
        found = ends;
        count = static_cast<std::uint32_t>(popcount(ends));
    }

    [[gnu::always_inline]] BLOCK_SCAN_TARGET inline std::uint32_t write(std::uint32_t* out,
                                                                        std::uint32_t base,
                                                                        std::uint64_t bits) const {
        return write_positions(out, base, _pdep_u64(bits, found));
    }

    /// Every record is decided by itself.
    static inline std::size_t skip_ruled_out(const number_range::Range&, const char*, const std::uint32_t*,
                                             std::size_t next, std::size_t) {
        return next;
    }
};
