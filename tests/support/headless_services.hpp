// Platform roles for tests: scripted keys, files from a temporary directory,
// a clock the test controls, and the screen read back from the model. The
// guides need no more; HeadlessPc adds the graphics screen and the equipment
// byte for the programs that use them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"

namespace test_support {

/// Thrown by wait_key when the script has no key left: ends a scripted run.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

/// Thrown by run_program: the program handed over to `name`.
struct HandedOver : std::runtime_error {
    explicit HandedOver(std::string name_)
        : std::runtime_error("handed over to " + name_), name(std::move(name_)) {}
    std::string name;
};

class HeadlessServices : public console::Display,
                         public console::Keyboard,
                         public console::Files,
                         public console::Programs,
                         public console::Clock {
public:
    explicit HeadlessServices(std::filesystem::path directory);

    // --- scripting -----------------------------------------------------
    /// Keys delivered one by one to the program's waits.
    void type(std::string_view text);
    void type(console::Key key);
    void press_enter() { type(console::Key::normal(console::key_code::enter)); }
    void press_escape() { type(console::Key::normal(console::key_code::escape)); }
    void press_space() { type(console::Key::normal(' ')); }
    /// A line typed and ended with ENTER.
    void type_line(std::string_view text);
    /// Keys already waiting (typed ahead): seen by poll_key, discarded by the key wait.
    void type_ahead(std::string_view text);
    void type_ahead(console::Key key);
    /// Called with the file name whenever the program opens a file.
    std::function<void(std::string_view)> on_open;
    /// Called on every read of the time of day, before it is returned.
    std::function<void(console::TimeOfDay&)> on_clock_read;

    console::TimeOfDay clock{};

    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }
    [[nodiscard]] int presentations() const { return presentations_; }
    /// Copies of the screen at every presentation, when record_frames is set.
    bool record_frames = false;
    std::vector<console::Screen> frames;
    std::vector<std::string> opened_files;
    std::size_t keys_left() const { return script_.size(); }

    // --- the roles -------------------------------------------------------
    void present(const console::Screen& screen) override;
    std::optional<console::Key> poll_key() override;
    console::Key wait_key() override;
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;
    [[noreturn]] void run_program(std::string_view name) override;
    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay& time) override;

private:
    std::filesystem::path directory_;
    std::deque<console::Key> script_;
    std::deque<console::Key> ahead_;
    int presentations_ = 0;
};

/// The whole PC: the headless roles, the graphics screen and the equipment byte.
class HeadlessPc : public HeadlessServices, public console::GraphicsMemory, public console::Equipment {
public:
    using HeadlessServices::HeadlessServices;

    std::uint8_t equipment = console::equipment::colour_80;

    void set_video_mode(console::VideoMode mode) override;
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    console::VideoMemory video_memory() override { return video_; }
    std::uint8_t equipment_byte() override { return equipment; }

private:
    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
};

}  // namespace test_support
