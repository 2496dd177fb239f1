// Validation of a data diskette directory: every problem that makes a guide
// stop, show wrong data, or never show a record that is meant to be found.
// Problems name the file's real lines and columns; a record line with too
// few or too many items is one problem and the reading goes on at the next
// line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace catalog {

struct Problem {
    std::string path;         ///< the file, as the directory was given
    std::int64_t line = 0;    ///< from 1; 0: the file as a whole
    std::int64_t column = 0;  ///< from 1; 0: the line as a whole
    bool error = true;        ///< false: a warning
    std::string message;
};

/// Checks every file of the diskette in `directory`, in the guides' order.
[[nodiscard]] std::vector<Problem> check_diskette(const std::filesystem::path& directory);

/// The problems of the data file `name` holding `bytes`, on its own (the
/// checks that need no other file), named after `path`.
[[nodiscard]] std::vector<Problem> check_data_bytes(std::string_view name, const std::string& bytes,
                                                    std::string_view path);

/// "PATH:LINE:COLUMN: error: message" (fewer places where unknown), one line each.
void print_problems(const std::vector<Problem>& problems, std::ostream& out);

}  // namespace catalog
