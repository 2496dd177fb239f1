// What a directory holds, to tell whether a program created, changed or
// removed any file in it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

struct FileState {
    std::string kind;   ///< "file", "link", "directory", "other"
    std::string bytes;  ///< a file's content, a link's target
    long long modified_ns = 0;
    unsigned mode = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};

using DirSnapshot = std::map<std::string, FileState>;

/// The entries of `dir` (not its subdirectories' content), links not followed.
[[nodiscard]] DirSnapshot snapshot(const std::filesystem::path& dir);

/// The names that differ between two snapshots ("+name" created, "-name"
/// removed, "~name" changed), separated by blanks; empty when none.
[[nodiscard]] std::string changes(const DirSnapshot& before, const DirSnapshot& after);

}  // namespace test_support
