/*
 * Selects the block scan named by an environment variable; an unset variable or unrecognised name
 * changes nothing.
 */
#include "dos/block_scan_setting.hpp"

#include <cstdlib>

#include "datafile/block_scan.hpp"

namespace dos {

void use_block_scan_from_environment() {
    if (const char* name = std::getenv(block_scan_variable)) {
        if (const auto scan = datafile::block_scan_named(name)) datafile::use_block_scan(*scan);
    }
}

}  // namespace dos
