// The block scans with which the data-file reader can run on this machine,
// one a line, the one chosen by default first and then the others widest
// first, for bench/run (which measures the scans with each of them through
// DATALITH_BLOCK_SCAN).
#include <iostream>

#include "datafile/block_scan.hpp"

int main() {
    const datafile::BlockScan chosen = datafile::block_scan_in_use();
    std::cout << datafile::block_scan_name(chosen) << '\n';
    for (const datafile::BlockScan scan : datafile::available_block_scans()) {
        if (scan != chosen) std::cout << datafile::block_scan_name(scan) << '\n';
    }
    return !std::cout ? 1 : 0;
}
