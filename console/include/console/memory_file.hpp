// A file whose bytes are held in memory: data that did not come from the
// platform's files (a download, an export's input) read as any other file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "console/roles.hpp"

namespace console {

class MemoryFile final : public InputFile {
public:
    MemoryFile(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    std::size_t read(std::span<char> buffer) override {
        const std::size_t n = std::min(buffer.size(), bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, n, buffer.data());
        at_ += n;
        return n;
    }
    [[nodiscard]] const std::string& name() const override { return name_; }

private:
    std::string name_;
    std::string bytes_;
    std::size_t at_ = 0;
};

}  // namespace console
