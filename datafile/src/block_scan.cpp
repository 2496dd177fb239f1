// Choosing the block-scan kernels for this processor.
#include "datafile/block_scan.hpp"

#include <atomic>

#include "block_kernels.hpp"

namespace datafile {

namespace {

// Decides which block-scan kernels run, by asking the processor what it supports and letting
// callers override the answer. kernels_of is the gate: it gives a kernel table, or null where a
// scan cannot run here. The choice is one process-wide atomic, set to the widest usable scan when
// first asked for; use_block_scan changes it only to a scan that has a table, so current() can
// dereference what it looks up.
bool runs_avx512() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Fills in the processor data the tests below read, in case a static initializer asks before
    // the runtime has done so.
    __builtin_cpu_init();
    // Must cover each feature in the target attribute of the AVX-512 kernels: one left out here
    // could end in an illegal instruction.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("pclmul");
#else
    return false;
#endif
}

bool runs_avx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("pclmul");
#else
    return false;
#endif
}

const block_kernels::Kernels* kernels_of(BlockScan scan) {
    switch (scan) {
        case BlockScan::avx512:
            return runs_avx512() ? block_kernels::avx512_kernels() : nullptr;
        case BlockScan::avx2:
            return runs_avx2() ? block_kernels::avx2_kernels() : nullptr;
        case BlockScan::avx2_table:
            return runs_avx2() ? block_kernels::avx2_table_kernels() : nullptr;
        case BlockScan::sse2:
            return block_kernels::sse2_kernels();
        case BlockScan::portable:
            return &block_kernels::portable_kernels();
    }
    return nullptr;
}

BlockScan widest() {
    // avx2_table is not tried: avx2_kernels itself takes the table pick on processors with a slow
    // bit deposit.
    for (BlockScan scan : {BlockScan::avx512, BlockScan::avx2, BlockScan::sse2}) {
        if (kernels_of(scan) != nullptr) return scan;
    }
    return BlockScan::portable;
}

std::atomic<BlockScan>& chosen() {
    static std::atomic<BlockScan> scan{widest()};
    return scan;
}

}  // namespace

std::vector<BlockScan> available_block_scans() {
    std::vector<BlockScan> scans;
    for (BlockScan scan :
         {BlockScan::avx512, BlockScan::avx2, BlockScan::avx2_table, BlockScan::sse2, BlockScan::portable}) {
        if (kernels_of(scan) != nullptr) scans.push_back(scan);
    }
    return scans;
}

BlockScan block_scan_in_use() {
    // Relaxed is enough, as no other data is published through the choice.
    return chosen().load(std::memory_order_relaxed);
}

bool use_block_scan(BlockScan scan) {
    if (kernels_of(scan) == nullptr) return false;
    chosen().store(scan, std::memory_order_relaxed);
    return true;
}

std::optional<BlockScan> block_scan_named(std::string_view name) {
    // The name of a scan that cannot run here gives nullopt, like an unknown one.
    for (BlockScan scan : available_block_scans()) {
        if (block_scan_name(scan) == name) return scan;
    }
    return std::nullopt;
}

std::string_view block_scan_name(BlockScan scan) {
    // A scan without a table still gets its name, from the list below.
    return kernels_of(scan) != nullptr     ? kernels_of(scan)->name
           : scan == BlockScan::avx512     ? "avx512"
           : scan == BlockScan::avx2       ? "avx2"
           : scan == BlockScan::avx2_table ? "avx2-table"
           : scan == BlockScan::sse2       ? "sse2"
                                           : "portable";
}

const block_kernels::Kernels& block_kernels::current() {
    return *kernels_of(datafile::block_scan_in_use());
}

}  // namespace datafile
