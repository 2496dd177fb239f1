/*
 * Gives each test a directory of its own and reads and writes fixture files in it by name. The
 * constructor creates the directory or throws, the other methods work below its path, and the
 * destructor deletes the whole tree.
 */
#include "temp_dir.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "datalith-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, which
    // afterwards holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing a filesystem_error, which
    // would terminate the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers both steps.
    if (!out) throw std::runtime_error("cannot write fixture " + std::string(name));
}

std::string TempDir::read(std::string_view name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDir::copy_diskette() const {
#ifdef DATALITH_SOURCE_DIR
    std::filesystem::copy(
        std::filesystem::path(DATALITH_SOURCE_DIR) / "diskette", path_,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
#else
    throw std::runtime_error("DATALITH_SOURCE_DIR is not defined for this test binary");
#endif
}

std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
