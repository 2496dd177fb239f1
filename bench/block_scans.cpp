// The block scans with which the data-file reader can run on this machine,
// widest first, one a line, for bench/run (which measures the scans with
// each of them through DATALITH_BLOCK_SCAN).
#include <iostream>

#include "guide_common/block_scan.hpp"

int main() {
    for (const guide_common::BlockScan scan : guide_common::available_block_scans()) {
        std::cout << guide_common::block_scan_name(scan) << '\n';
    }
    return 0;
}
