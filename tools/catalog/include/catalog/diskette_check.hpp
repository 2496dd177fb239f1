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
    bool follows = false;     ///< follows from the problem before it that is not one such
    bool reference = false;   ///< a cross-reference entry whose replacement no data file holds
};

/// Checks every file of the diskette in `directory`. The problems come by
/// file and line; a problem that follows from another (a replacement
/// missing because the record holding it could not be read) comes right
/// behind that one, which says how many follow from it.
[[nodiscard]] std::vector<Problem> check_diskette(const std::filesystem::path& directory);

/// The problems of the data file `name` in `directory` on its own (the
/// checks that need no other file), read as the guides read it.
[[nodiscard]] std::vector<Problem> check_data_file(const std::filesystem::path& directory, std::string_view name);

/// The problems of the data file `name` holding `bytes`, on its own (the
/// checks that need no other file), named after `path`.
[[nodiscard]] std::vector<Problem> check_data_bytes(std::string_view name, const std::string& bytes,
                                                    std::string_view path);

/// "PATH:LINE:COLUMN: error: message" (fewer places where unknown), one line
/// each; the problems that follow from another as notes, only when `verbose`.
void print_problems(const std::vector<Problem>& problems, std::ostream& out, bool verbose = false);

}  // namespace catalog
