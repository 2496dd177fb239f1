// The terminal backend's files: the current directory, by DOS names.
#include <chrono>
#include <filesystem>

#include "dos/dos_files.hpp"
#include "terminal/terminal_backend.hpp"

namespace terminal {

// Serves file requests by handing each name to the dos functions with the directory current at
// that call; opening and replacing first let the terminal catch up.
std::unique_ptr<console::InputFile> TerminalBackend::open_input(std::string_view name) {
    pump(std::chrono::milliseconds{0});
    return dos::open_dos_file(dos::current_directory(), name, program_);
}

void TerminalBackend::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    // A zero timeout gives one pass without waiting: typed keys are queued and a pending resize
    // handled before the file is written.
    pump(std::chrono::milliseconds{0});
    dos::replace_dos_file(dos::current_directory(), name, bytes, program_);
}

// The outcome goes back to the caller as a value, and program_ is not passed along here.
console::NewFileResult TerminalBackend::create_new_file(std::string_view name,
                                                        std::span<const std::uint8_t> bytes) {
    return dos::create_dos_file(dos::current_directory(), name, bytes);
}

}  // namespace terminal
