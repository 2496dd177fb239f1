// The block scan a run asks for: DATALITH_BLOCK_SCAN names one of the
// data-file reader's block scans (datafile/block_scan.hpp: "avx512", "avx2",
// "avx2-table", "sse2", "portable"), so that measurements and tests can put
// any program on another one. They all give the same results.
#pragma once

namespace dos {

/// The environment variable that names the block scan.
inline constexpr const char* block_scan_variable = "DATALITH_BLOCK_SCAN";

/// Uses the block scan the environment names when this processor runs it;
/// otherwise (no name, an unknown one, one the processor cannot run) the
/// widest stays in use.
void use_block_scan_from_environment();

}  // namespace dos
