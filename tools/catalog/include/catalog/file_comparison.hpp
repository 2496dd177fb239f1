// A file's bytes compared with bytes made piece by piece, the file read
// along with them: whether a data file is in the form the system writes,
// without holding either.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace catalog {

class FileComparison {
public:
    /// Compares with the file at `path`; a file that cannot be read differs.
    explicit FileComparison(const std::filesystem::path& path);

    /// The next bytes expected.
    void expect(std::string_view bytes);

    /// Whether the file held exactly the bytes expected, and nothing more.
    [[nodiscard]] bool same();

private:
    std::ifstream in_;
    std::string read_;
    bool same_ = true;
};

}  // namespace catalog
