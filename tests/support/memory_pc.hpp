// A whole PC in memory for the tests and the fuzz targets: keys from a
// script, files held in memory or read from a directory, a clock the caller
// controls, the screen kept in the model, the graphics screen and the
// equipment byte. Files can be handed out in small pieces, so that every
// reader is seen to cope with short reads.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

/// Moves `time` on by `hundredths`, carrying into seconds, minutes, hours
/// and round midnight.
void advance(console::TimeOfDay& time, int hundredths);

class MemoryPc : public console::Display,
                 public console::Keyboard,
                 public console::Files,
                 public console::Programs,
                 public console::Clock,
                 public console::GraphicsMemory,
                 public console::Equipment {
public:
    /// Files only from add_file.
    MemoryPc() = default;
    /// Files from add_file first, then from `directory` by their DOS names
    /// (written and replaced there too).
    explicit MemoryPc(std::filesystem::path directory);

    // --- files ---------------------------------------------------------
    /// A file held in memory, looked up without regard to case, a trailing
    /// point meaning no extension, as on the PC.
    void add_file(std::string_view name, std::string bytes);
    /// Pieces in which files are read (0: as much as is asked for).
    std::size_t read_piece = 0;
    /// Called with the file name whenever the program opens a file.
    std::function<void(std::string_view)> on_open;
    std::vector<std::string> opened_files;
    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

    // --- keys ----------------------------------------------------------
    /// Keys delivered one by one to the program's waits.
    void type(std::string_view text);
    void type(console::Key key);
    void press_enter() { type(console::Key::normal(console::key_code::enter)); }
    void press_escape() { type(console::Key::normal(console::key_code::escape)); }
    void press_space() { type(console::Key::normal(' ')); }
    /// A line typed and ended with ENTER.
    void type_line(std::string_view text);
    /// Keys already waiting (typed ahead): seen by poll_key, discarded by
    /// the key wait unless `keep_typed_ahead` is set.
    void type_ahead(std::string_view text);
    void type_ahead(console::Key key);
    /// The key wait keeps the keys typed ahead (a fuzzer's keys reach every
    /// wait, none is thrown away).
    bool keep_typed_ahead = false;
    /// Called at every key wait, before the key is taken.
    std::function<void()> on_key_wait;
    [[nodiscard]] std::size_t keys_left() const { return script_.size() + ahead_.size(); }

    // --- screen --------------------------------------------------------
    /// Called at every presentation with the screen as shown.
    std::function<void(const console::Screen&)> on_present;
    [[nodiscard]] int presentations() const { return presentations_; }
    /// Copies of the screen at every presentation, when record_frames is set.
    bool record_frames = false;
    std::vector<console::Screen> frames;

    // --- clock and equipment ------------------------------------------
    console::TimeOfDay clock{};
    /// Hundredths the clock moves on at every read (0: it stands still).
    int clock_step = 0;
    /// Called on every read of the time of day, before it is returned.
    std::function<void(console::TimeOfDay&)> on_clock_read;
    std::uint8_t equipment = console::equipment::colour_80;

    // --- the roles -------------------------------------------------------
    void present(const console::Screen& screen) override;
    std::optional<console::Key> poll_key() override;
    console::Key wait_key() override;
    void discard_waiting_keys() override;
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override;
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override;
    [[noreturn]] void run_program(std::string_view name) override;
    console::TimeOfDay time_of_day() override;
    void set_time_of_day(const console::TimeOfDay& time) override;
    void set_video_mode(console::VideoMode mode) override;
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    console::VideoMemory video_memory() override { return video_; }
    std::uint8_t equipment_byte() override { return equipment; }

private:
    std::filesystem::path directory_;
    std::map<std::string, std::string> files_;
    std::deque<console::Key> script_;
    std::deque<console::Key> ahead_;
    int presentations_ = 0;
    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
};

}  // namespace test_support
