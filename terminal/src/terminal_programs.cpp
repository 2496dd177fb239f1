// The terminal backend's hand-over: the next program replaces this process.
#include <filesystem>
#include <optional>
#include <string>

#include "console/fatal.hpp"
#include "dos/dos_files.hpp"
#include "dos/dos_programs.hpp"
#include "terminal/terminal_backend.hpp"

namespace terminal {

void TerminalBackend::run_program(std::string_view name) {
    std::string place = "in " + program_ + " starting " + std::string(name);
    std::optional<std::filesystem::path> program = dos::find_program(name, dos::program_directories());
    if (!program) console::fatal(console::message::file_not_found, place);
    // Only a program of ours draws over the picture that this one leaves.
    session_.release_for_handover(dos::is_own_program(*program));
    dos::exec_program(*program);
    // Still here: the file could not be run.
    session_.reacquire();
    renderer_.invalidate();
    draw();
    console::fatal(console::message::file_not_found, place);
}

}  // namespace terminal
