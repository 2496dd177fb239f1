// Fatal errors: every error of the programs ends them with one of the DOS
// messages and the place at which the program stopped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace console {

namespace message {
inline constexpr std::string_view file_not_found = "File not found";
inline constexpr std::string_view input_past_end = "Input past end";
inline constexpr std::string_view bad_file_mode = "Bad file mode";
inline constexpr std::string_view too_many_files = "Too many files";
inline constexpr std::string_view disk_write_protect = "Disk Write Protect";
inline constexpr std::string_view disk_not_ready = "Disk not Ready";
inline constexpr std::string_view disk_media_error = "Disk Media Error";
}  // namespace message

/// Thrown to end the program; caught only by a program's main.
class FatalError : public std::runtime_error {
public:
    FatalError(std::string_view message, std::string_view place);
    /// One of the messages above.
    [[nodiscard]] const std::string& message() const { return message_; }
    /// Where the program stopped, e.g. "in fet_guide reading DATSWT, record 12".
    [[nodiscard]] const std::string& place() const { return place_; }

private:
    std::string message_;
    std::string place_;
};

[[noreturn]] void fatal(std::string_view message, std::string_view place);

}  // namespace console
