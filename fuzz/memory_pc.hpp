// A whole PC in memory for the fuzz targets: files by their DOS names held
// as byte strings, keys from a list, the screen kept in the model, a clock
// that advances a little with every read. No file is touched on the disk.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console.hpp"

namespace fuzz {

/// Thrown by wait_key when no key is left: ends a run.
struct KeysUsedUp : std::runtime_error {
    KeysUsedUp() : std::runtime_error("no key left") {}
};

/// Thrown by run_program: the program handed over.
struct HandedOver : std::runtime_error {
    explicit HandedOver(std::string_view name) : std::runtime_error("handed over to " + std::string(name)) {}
};

/// A file's bytes handed out in pieces of at most `piece` bytes.
class MemoryFile final : public console::InputFile {
public:
    MemoryFile(std::string name, std::string_view bytes, std::size_t piece)
        : name_(std::move(name)), bytes_(bytes), piece_(piece == 0 ? bytes.size() + 1 : piece) {}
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
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

class MemoryPc final : public console::Display,
                       public console::Keyboard,
                       public console::Files,
                       public console::Programs,
                       public console::Clock,
                       public console::GraphicsMemory,
                       public console::Equipment {
public:
    /// Files by name (looked up without regard to case, a trailing point
    /// meaning no extension, as on the PC).
    void add_file(std::string_view name, std::string bytes) { files_[dos_key(name)] = std::move(bytes); }
    void type(console::Key key) { keys_.push_back(key); }
    /// Pieces in which files are read (0: whole).
    std::size_t read_piece = 0;
    std::uint8_t equipment = console::equipment::colour_80;
    /// Called at every presentation (the screen as shown) and key wait.
    std::function<void(const console::Screen&)> on_present;
    std::function<void()> on_key_wait;
    std::size_t keys_left() const { return keys_.size(); }

    void present(const console::Screen& screen) override {
        if (on_present) on_present(screen);
    }
    std::optional<console::Key> poll_key() override {
        if (keys_.empty()) return std::nullopt;
        console::Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    console::Key wait_key() override {
        if (on_key_wait) on_key_wait();
        if (keys_.empty()) throw KeysUsedUp();
        return *poll_key();
    }
    // Keys are never typed ahead: the key wait keeps them all.
    void discard_waiting_keys() override {}
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override {
        auto found = files_.find(dos_key(name));
        if (found == files_.end())
            console::fatal(console::message::file_not_found, "opening " + std::string(name));
        return std::make_unique<MemoryFile>(std::string(name), found->second, read_piece);
    }
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override {
        files_[dos_key(name)] = std::string(bytes.begin(), bytes.end());
    }
    [[noreturn]] void run_program(std::string_view name) override { throw HandedOver(name); }
    console::TimeOfDay time_of_day() override {
        // A hundredth more on every read: a program waiting for the clock
        // gets there.
        if (++clock_.hundredths == 100) {
            clock_.hundredths = 0;
            if (++clock_.seconds == 60) {
                clock_.seconds = 0;
                if (++clock_.minutes == 60) {
                    clock_.minutes = 0;
                    clock_.hours = (clock_.hours + 1) % 24;
                }
            }
        }
        return clock_;
    }
    void set_time_of_day(const console::TimeOfDay& time) override { clock_ = time; }
    void set_video_mode(console::VideoMode mode) override {
        mode_ = mode;
        video_.fill(0);
    }
    [[nodiscard]] console::VideoMode video_mode() const override { return mode_; }
    console::VideoMemory video_memory() override { return video_; }
    std::uint8_t equipment_byte() override { return equipment; }

private:
    static std::string dos_key(std::string_view name) {
        std::string key(name);
        if (!key.empty() && key.back() == '.') key.pop_back();
        for (char& c : key) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return key;
    }

    std::map<std::string, std::string> files_;
    std::deque<console::Key> keys_;
    console::TimeOfDay clock_{};
    console::VideoMode mode_ = console::VideoMode::text;
    std::array<std::uint8_t, console::video_memory_size> video_{};
};

/// A key from one byte: most bytes are themselves, a few are the extended
/// keys the programs know (cursor keys, function keys, HOME, END, ...).
inline console::Key key_from_byte(std::uint8_t b) {
    constexpr std::array<std::uint8_t, 16> extended = {59, 60, 61, 68, 71, 72, 73,  75,
                                                       77, 79, 80, 81, 82, 83, 133, 134};
    if (b >= 0xF0) return console::Key::extended(extended[b & 0x0F]);
    return console::Key::normal(b);
}

}  // namespace fuzz
