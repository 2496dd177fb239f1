// The terminal backend's hand-over: the next program replaces this process.
#include <filesystem>
#include <optional>
#include <string>

#include "console/fatal.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_programs.hpp"
#include "platform/terminal_backend.hpp"

namespace platform {

void TerminalBackend::run_program(std::string_view name) {
    std::string place = "in " + program_ + " starting " + std::string(name);
    std::optional<std::filesystem::path> program = find_program(name, program_directories());
    if (!program) console::fatal(console::message::file_not_found, place);
    // Only a program of ours draws over the picture that this one leaves.
    session_.release_for_handover(is_own_program(*program));
    exec_program(*program);
    // Still here: the file could not be run.
    session_.reacquire();
    renderer_.invalidate();
    draw();
    console::fatal(console::message::file_not_found, place);
}

}  // namespace platform
