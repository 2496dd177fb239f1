#include "catalog/data_file_reading.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dos_files.hpp"

namespace catalog {

namespace {

constexpr std::string_view tool_name = "datalith-catalog";

class MemoryFile final : public console::InputFile {
public:
    MemoryFile(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}

    std::size_t read(std::span<char> buffer) override {
        const std::size_t n = std::min(buffer.size(), bytes_.size() - at_);
        std::memcpy(buffer.data(), bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    [[nodiscard]] const std::string& name() const override { return name_; }

private:
    std::string bytes_;
    std::string name_;
    std::size_t at_ = 0;
};

}  // namespace

datafile::DataFileReader open_data_file(const std::filesystem::path& directory, std::string_view name) {
    return {platform::open_dos_file(directory, name, tool_name), std::string(tool_name)};
}

datafile::DataFileReader open_data_bytes(std::string bytes, std::string_view name) {
    return {std::make_unique<MemoryFile>(std::move(bytes), std::string(name)), std::string(tool_name)};
}

}  // namespace catalog
