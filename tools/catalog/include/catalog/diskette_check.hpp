// Validation of a data diskette directory: every problem that makes a guide
// stop, show wrong data, or never show a record that is meant to be found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace catalog {

struct Problem {
    std::string file;
    std::int64_t record = 0;  ///< 0: the file as a whole (its count or header)
    bool error = true;        ///< false: a warning
    std::string message;
};

/// Checks every file of the diskette in `directory`, in the guides' order.
[[nodiscard]] std::vector<Problem> check_diskette(const std::filesystem::path& directory);

/// "FILE:RECORD: error: message", one line each.
void print_problems(const std::vector<Problem>& problems, std::ostream& out);

}  // namespace catalog
