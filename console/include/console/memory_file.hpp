// A file whose bytes are held in memory: data that did not come from the
// platform's files (a download, an export's input) read as any other file.
// A piece size caps every read, as a slow device or a pipe would, so that a
// reader's handling of short reads can be exercised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "console/roles.hpp"

namespace console {

class MemoryFile final : public InputFile {
public:
    /// `piece`: the most bytes one read hands out (0: as many as are asked for).
    MemoryFile(std::string name, std::string bytes, std::size_t piece = 0)
        : name_(std::move(name)), bytes_(std::move(bytes)), piece_(piece == 0 ? bytes_.size() + 1 : piece) {}

    std::size_t read(std::span<char> buffer) override {
        const std::size_t n = std::min({buffer.size(), piece_, bytes_.size() - at_});
        std::copy_n(bytes_.data() + at_, n, buffer.data());
        at_ += n;
        return n;
    }
    [[nodiscard]] const std::string& name() const override { return name_; }
    [[nodiscard]] std::optional<std::uint64_t> size() const override { return bytes_.size(); }
    [[nodiscard]] std::optional<std::size_t> read_at(std::uint64_t offset,
                                                     std::span<char> buffer) const override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>({buffer.size(), piece_, bytes_.size() - offset});
        std::copy_n(bytes_.data() + offset, n, buffer.data());
        return n;
    }
    bool seek(std::uint64_t offset) override {
        at_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
        return true;
    }

private:
    std::string name_;
    std::string bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

}  // namespace console
