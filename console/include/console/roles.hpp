// What a program needs of the PC and DOS beyond the text screen model, as
// small interfaces by role: the display, the keyboard, files, program
// hand-over, the clock, the graphics screen and the equipment byte.
//
// A backend (a terminal, a browser, a window, a test) implements the roles
// it can serve and hands them to the Console in a Platform. Every call may
// block (a key wait, a clock read that rests, a file read); a backend whose
// host cannot block (a browser) suspends the program there, for example with
// emscripten's Asyncify, so the interfaces need no callbacks.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/video_memory.hpp"

namespace console {

/// Makes the program's screen visible.
class Display {
public:
    virtual ~Display() = default;
    /// Shows `screen` now; in graphics mode the graphics screen's video
    /// memory instead. The console decides when (see Console); a backend only
    /// draws, and may skip a picture it already shows.
    virtual void present(const Screen& screen) = 0;
};

/// The keyboard buffer.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    /// A key if one is waiting, without waiting.
    virtual std::optional<Key> poll_key() = 0;
    /// Waits for the next key.
    virtual Key wait_key() = 0;
    /// Discards the keys typed before the screen was last presented: the key
    /// wait's "every key already waiting". A backend that reads what was
    /// typed when it presents a frame discards exactly those, so that a key
    /// pressed once the frame is visible is kept.
    virtual void discard_waiting_keys() {
        while (poll_key()) {
        }
    }
};

/// A file opened for sequential reading.
class InputFile {
public:
    virtual ~InputFile() = default;
    /// Reads up to buffer.size() bytes; 0 at the end of the file. A disk
    /// error ends the program with a fatal error.
    virtual std::size_t read(std::span<char> buffer) = 0;
    /// The name the program opened it by.
    [[nodiscard]] virtual const std::string& name() const = 0;

    // Reading parts of a file at once, from several threads, for scans that
    // count a large file in pieces. A backend that cannot read at an offset
    // keeps these defaults; the file is then read only in sequence.

    /// The file's size in bytes, when it can be read at any offset.
    [[nodiscard]] virtual std::optional<std::uint64_t> size() const { return std::nullopt; }
    /// Reads up to buffer.size() bytes at `offset` without moving the
    /// sequential position; 0 at the end of the file, nullopt on an error
    /// (never fatal: the sequential read meets it and reports it). Safe from
    /// any thread.
    [[nodiscard]] virtual std::optional<std::size_t> read_at(std::uint64_t /*offset*/,
                                                             std::span<char> /*buffer*/) const {
        return std::nullopt;
    }
    /// Moves the sequential position to `offset`; false when it cannot.
    virtual bool seek(std::uint64_t /*offset*/) { return false; }
};

/// What became of a file that was to be created anew.
struct NewFileResult {
    enum class Status : std::uint8_t {
        created,  ///< written whole under its name
        exists,   ///< a file of that name exists; it was left alone
        failed,   ///< not written (`reason` says why); nothing was left behind
    };
    Status status = Status::failed;
    std::string reason;
};

/// The files of the current directory, by their DOS names.
class Files {
public:
    virtual ~Files() = default;
    /// Opens a file for reading; a name that does not exist ends the program
    /// with "File not found".
    virtual std::unique_ptr<InputFile> open_input(std::string_view name) = 0;
    /// Creates or replaces a file with the given bytes, atomically; failures
    /// end the program with the DOS message.
    virtual void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
    /// Creates a file that must not exist yet, whole or not at all, and
    /// never replaces one; a failure is reported, not fatal. A backend that
    /// cannot write new files keeps this default.
    virtual NewFileResult create_new_file(std::string_view /*name*/,
                                          std::span<const std::uint8_t> /*bytes*/) {
        return {NewFileResult::Status::failed, "no files can be written here"};
    }
};

/// Program hand-over.
class Programs {
public:
    virtual ~Programs() = default;
    /// Loads and runs another program by name in place of this one. It does
    /// not return: the backend replaces the process, or unwinds to where it
    /// starts the next program (an exception), or ends with a fatal error.
    [[noreturn]] virtual void run_program(std::string_view name) = 0;
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

/// The program's own time of day (never the machine's clock).
class Clock {
public:
    virtual ~Clock() = default;
    /// Programs wait by reading the clock in a loop: a backend may rest a
    /// moment here and serve its host meanwhile.
    virtual TimeOfDay time_of_day() = 0;
    virtual void set_time_of_day(const TimeOfDay& time) = 0;
    /// A program that waits for a time to come may rest until then instead
    /// of reading the clock meanwhile: the backend returns after `longest`,
    /// or as soon as a key is typed. The default returns at once (the
    /// program then goes on reading the clock).
    virtual void rest(std::chrono::milliseconds longest) { (void)longest; }
};

enum class VideoMode : std::uint8_t {
    text,      ///< 80 x 25 text screen
    graphics,  ///< 320 x 200 four-colour graphics screen
};

/// The screen mode and the graphics screen's video memory (layout in
/// console/video_memory.hpp).
class GraphicsMemory {
public:
    virtual ~GraphicsMemory() = default;
    /// Switches the screen mode; setting text mode gives a cleared text screen.
    virtual void set_video_mode(VideoMode mode) = 0;
    [[nodiscard]] virtual VideoMode video_mode() const = 0;
    virtual VideoMemory video_memory() = 0;
};

/// Bits 4-5 of the equipment byte: the video mode the PC started in.
namespace equipment {
inline constexpr std::uint8_t video_bits = 0x30;
inline constexpr std::uint8_t colour_80 = 0x20;      ///< 80-column colour
inline constexpr std::uint8_t monochrome_80 = 0x30;  ///< 80-column monochrome
}  // namespace equipment

/// The low byte of the BIOS equipment word.
class Equipment {
public:
    virtual ~Equipment() = default;
    virtual std::uint8_t equipment_byte() = 0;
};

/// A type that implements at least one role.
template <class Backend>
concept ImplementsARole = std::is_base_of_v<Display, Backend> || std::is_base_of_v<Keyboard, Backend> ||
    std::is_base_of_v<Files, Backend> || std::is_base_of_v<Programs, Backend> ||
    std::is_base_of_v<Clock, Backend> || std::is_base_of_v<GraphicsMemory, Backend> ||
    std::is_base_of_v<Equipment, Backend>;

/// The roles a program runs on. A role left out (nullptr) is one the program
/// does not use; the console reports its use as an error.
struct Platform {
    Display* display = nullptr;
    Keyboard* keyboard = nullptr;
    Files* files = nullptr;
    Programs* programs = nullptr;
    Clock* clock = nullptr;
    GraphicsMemory* graphics = nullptr;
    Equipment* equipment = nullptr;

    Platform() = default;

    /// The roles that `backend` implements, one object serving several.
    template <ImplementsARole Backend>
    Platform(Backend& backend) {  // NOLINT(google-explicit-constructor): a backend is its roles
        take(display, backend);
        take(keyboard, backend);
        take(files, backend);
        take(programs, backend);
        take(clock, backend);
        take(graphics, backend);
        take(equipment, backend);
    }

private:
    template <class Role, class Backend>
    static void take(Role*& role, Backend& backend) {
        if constexpr (std::is_base_of_v<Role, Backend>) role = &backend;
    }
};

}  // namespace console
