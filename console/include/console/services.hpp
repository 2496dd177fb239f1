// What a program needs of the PC and DOS beyond the text screen: keyboard,
// files, program hand-over, time of day, equipment byte, graphics screen.
// The platform backend implements it for a real terminal; tests implement it
// with scripted keys and read the screen model directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace console {

/// A file opened for sequential reading.
class InputFile {
public:
    virtual ~InputFile() = default;
    /// Reads up to buffer.size() bytes; 0 at the end of the file. A disk
    /// error ends the program with a fatal error.
    virtual std::size_t read(std::span<char> buffer) = 0;
    /// The name the program opened it by.
    [[nodiscard]] virtual const std::string& name() const = 0;
};

enum class VideoMode : std::uint8_t {
    text,      ///< 80 x 25 text screen
    graphics,  ///< 320 x 200 four-colour graphics screen
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

/// Bytes of the graphics screen's video memory that are visible.
inline constexpr std::size_t video_memory_size = 16384;

class Services {
public:
    virtual ~Services() = default;

    /// Makes the screen (or, in graphics mode, the video memory) visible now.
    virtual void present(const Screen& screen) = 0;

    /// A key if one is waiting, without waiting.
    virtual std::optional<Key> poll_key() = 0;
    /// Waits for the next key.
    virtual Key wait_key() = 0;
    /// Discards the keys typed before the screen last presented: the key
    /// wait's "every key already waiting". A backend that reads what was
    /// typed when it presents a frame discards exactly those, so that a key
    /// pressed once the frame is visible is kept.
    virtual void discard_waiting_keys() {
        while (poll_key()) {
        }
    }

    /// Opens a file of the current directory by its DOS name; a name that
    /// does not exist ends the program with "File not found".
    virtual std::unique_ptr<InputFile> open_input(std::string_view name) = 0;
    /// Creates or replaces a file of the current directory with the given
    /// bytes, atomically; failures end the program with the DOS message.
    virtual void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) = 0;

    /// Loads and runs another program by name in place of this one.
    [[noreturn]] virtual void run_program(std::string_view name) = 0;

    /// The program's own time of day (never the machine's clock).
    virtual TimeOfDay time_of_day() = 0;
    virtual void set_time_of_day(const TimeOfDay& time) = 0;

    /// The low byte of the BIOS equipment word (bits 4-5: initial video mode).
    virtual std::uint8_t equipment_byte() = 0;

    /// Switches the screen mode; setting text mode gives a cleared text screen.
    virtual void set_video_mode(VideoMode mode) = 0;
    [[nodiscard]] virtual VideoMode video_mode() const = 0;
    /// The graphics screen's video memory (even scan lines from 0, odd ones
    /// from 8192, 80 bytes a line, four pixels a byte, high bits leftmost).
    virtual std::span<std::uint8_t, video_memory_size> video_memory() = 0;
};

}  // namespace console
