// The instruction sets with which the data-file reader finds item ends in
// its buffer. The widest one the processor runs is chosen at the first use;
// all of them give the same results, so tests and benchmarks may choose.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace datafile {

enum class BlockScan {
    avx512,  ///< a block at a time (x86-64 with AVX-512 BW and VBMI2, BMI, POPCNT, PCLMUL)
    avx2,    ///< 32 bytes at a time (x86-64 with AVX2, BMI, BMI2, POPCNT, PCLMUL)
    /// The same with the search's ends picked from a table instead of by
    /// bit deposit, as avx2 does where the processor's deposit is slow; never
    /// the widest, there for tests and measurements.
    avx2_table,
    sse2,      ///< 16 bytes at a time (x86-64)
    portable,  ///< 16 bytes at a time in the compiler's generic vectors, on any processor
};

/// The ones this program and processor can use, widest first.
[[nodiscard]] std::vector<BlockScan> available_block_scans();

/// The one in use: the widest, unless use_block_scan chose another.
[[nodiscard]] BlockScan block_scan_in_use();

/// Uses `scan` for the readers opened from now on; false (and no change)
/// when it is not available.
bool use_block_scan(BlockScan scan);

/// The available one named `name` (see block_scan_name), if any.
[[nodiscard]] std::optional<BlockScan> block_scan_named(std::string_view name);

/// "avx512", "avx2", "avx2-table", "sse2" or "portable".
[[nodiscard]] std::string_view block_scan_name(BlockScan scan);

}  // namespace datafile
