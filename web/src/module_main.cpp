// The module's entry: runs the programs one after another, as DOS would load
// them, each on a console of its own over a backend of its own; a hand-over
// starts the next one's entry point, and a program that stops (a fatal error,
// or the user leaving the data book) leaves its screen standing while the
// page offers to start again.
#include <sys/stat.h>

#include <exception>
#include <optional>
#include <string>

#include "console/console_session.hpp"
#include "console/fatal.hpp"
#include "dos/fatal_screen.hpp"
#include "web/browser_backend.hpp"
#include "web/page.hpp"
#include "web/program_table.hpp"

namespace {

/// Runs one program; the program it handed over to, or nullopt when it stopped.
std::optional<std::string> run_one(const web::ProgramEntry& program) {
    const std::string name(program.name);
    web::BrowserBackend backend(name);
    console::Console console(backend, name,
                             web::page::modern_keys() ? console::KeyStyle::modern : console::KeyStyle::faithful);
    try {
        program.run(console);
    } catch (const web::HandOver& hand_over) {
        return hand_over.program;
    } catch (const console::FatalError& e) {
        const std::string text = e.message() + " " + e.place();
        dos::show_fatal_error(console, text);
        web::page::stopped(text, true);
        return std::nullopt;
    } catch (const std::exception& e) {
        web::page::stopped(name + ": internal error: " + e.what(), true);
        return std::nullopt;
    }
    web::page::stopped(name + " ended", false);
    return std::nullopt;
}

}  // namespace

int main() {
    // The C library of the module starts with a file mask that forbids
    // everything, so written files could not be read again; a program on
    // the terminal gets the usual one from its shell.
    ::umask(022);
    web::page::start();
    const web::ProgramEntry& first = web::program_entries().front();
    const web::ProgramEntry* next = &first;
    for (;;) {
        std::optional<std::string> handed_to = run_one(*next);
        next = handed_to ? web::find_program_entry(*handed_to) : &first;
        if (next == nullptr) next = &first;
    }
}
