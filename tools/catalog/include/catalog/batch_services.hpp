// Services for running the guides' reading code without a terminal: files
// from one directory, no keyboard, no screen.
#pragma once

#include <array>
#include <filesystem>

#include "console/services.hpp"

namespace catalog {

class BatchServices : public console::Services {
public:
    explicit BatchServices(std::filesystem::path directory);

    void present(const console::Screen&) override {}
    std::optional<console::Key> poll_key() override { return std::nullopt; }
    console::Key wait_key() override;
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;
    [[noreturn]] void run_program(std::string_view name) override;
    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay&) override {}
    std::uint8_t equipment_byte() override { return 0x20; }
    void set_video_mode(console::VideoMode mode) override { mode_ = mode; }
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    std::span<std::uint8_t, console::video_memory_size> video_memory() override { return video_; }

    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
};

}  // namespace catalog
