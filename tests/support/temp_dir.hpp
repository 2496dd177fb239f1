// A temporary directory for a test's fixture files, removed at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Writes a file with exactly these bytes.
    void write(std::string_view name, std::string_view bytes) const;
    /// Reads a file back.
    [[nodiscard]] std::string read(std::string_view name) const;
    /// Copies the shipped data diskette into the directory.
    void copy_diskette() const;

private:
    std::filesystem::path path_;
};

/// The names of the entries of a directory, sorted.
[[nodiscard]] std::vector<std::string> names_in(const std::filesystem::path& dir);

}  // namespace test_support
