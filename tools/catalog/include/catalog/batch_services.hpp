// The platform for running the guides' reading code without a terminal: the
// files of one directory, and nothing else (no keyboard, no screen, no
// clock, no hand-over).
#pragma once

#include <filesystem>

#include "console/roles.hpp"

namespace catalog {

class BatchServices : public console::Files {
public:
    explicit BatchServices(std::filesystem::path directory);

    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;

    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

}  // namespace catalog
