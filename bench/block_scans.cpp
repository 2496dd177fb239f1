// The block scans with which the data-file reader can run on this machine,
// widest first, one a line, for bench/run (which measures the scans with
// each of them through DATALITH_BLOCK_SCAN).
#include <iostream>

#include "datafile/block_scan.hpp"

int main() {
    for (const datafile::BlockScan scan : datafile::available_block_scans()) {
        std::cout << datafile::block_scan_name(scan) << '\n';
    }
    return 0;
}
