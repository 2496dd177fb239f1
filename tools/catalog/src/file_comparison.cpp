/*
 * Tells whether a file holds exactly the bytes passed in piece by piece; once the open fails or a
 * piece differs, the answer stays no.
 */
#include "catalog/file_comparison.hpp"

namespace catalog {

FileComparison::FileComparison(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    same_ = static_cast<bool>(in_);
}

void FileComparison::expect(std::string_view bytes) {
    if (!same_) return;
    read_.resize(bytes.size());
    in_.read(read_.data(), static_cast<std::streamsize>(bytes.size()));
    same_ = in_.gcount() == static_cast<std::streamsize>(bytes.size()) && read_ == bytes;
}

bool FileComparison::same() {
    // Bytes left after the last expected piece also make the files differ.
    if (same_) same_ = in_.peek() == std::ifstream::traits_type::eof();
    return same_;
}

}  // namespace catalog
