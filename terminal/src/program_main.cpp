#include "terminal/program_main.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "console/fatal.hpp"
#include "dos/block_scan_setting.hpp"
#include "dos/fatal_screen.hpp"
#include "dos/program_arguments.hpp"
#include "terminal/terminal_backend.hpp"
#include "terminal/terminal_caps.hpp"

namespace terminal {
namespace {

/// Set to TERM by the program that warned of its missing entry: the
/// programs it hands over to warn only when they end.
constexpr const char* warned_variable = "DATALITH_WARNED_TERM";

/// Tells the user once, before anything is drawn, that the terminal has no
/// description here.
void warn_before_drawing(const std::string& name, const TerminalCapabilities& capabilities) {
    const char* term = std::getenv("TERM");
    const char* warned = std::getenv(warned_variable);
    if (capabilities.warning.empty() || term == nullptr) {
        ::unsetenv(warned_variable);
        return;
    }
    if (warned != nullptr && std::string_view(warned) == term) return;
    std::fprintf(stderr, "%s: %s\n", name.c_str(), capabilities.warning.c_str());
    ::setenv(warned_variable, term, 1);
}

/// Gives the terminal back; the warning again below the last picture, which
/// covered the one given at the start.
void restore_terminal(TerminalBackend& backend, const std::string& name, const std::string& warning) {
    backend.restore();
    if (!warning.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), warning.c_str());
}

}  // namespace

console::KeyStyle key_style_from_environment() {
    const char* keys = std::getenv(key_style_variable);
    return keys != nullptr && std::string_view(keys) == "modern" ? console::KeyStyle::modern
                                                                 : console::KeyStyle::faithful;
}

int program_main(std::string_view program_name, const std::function<void(console::Console&)>& body) {
    std::string name(program_name);
    // DATALITH_BLOCK_SCAN may put the data-file reader on another block scan.
    dos::use_block_scan_from_environment();
    // Read once here; the programs get it from their console.
    const console::KeyStyle style = key_style_from_environment();
    std::unique_ptr<TerminalBackend> backend;
    // A terminal that cannot place the cursor is told so before anything
    // is drawn on it.
    TerminalCapabilities capabilities = detect_capabilities();
    if (!capabilities.refusal.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), capabilities.refusal.c_str());
        return 1;
    }
    warn_before_drawing(name, capabilities);
    const std::string warning = capabilities.warning;
    try {
        backend = std::make_unique<TerminalBackend>(name, std::move(capabilities), style);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
    console::Console console(*backend, name, style);
    try {
        body(console);
    } catch (const console::FatalError& e) {
        std::string text = e.message() + " " + e.place();
        try {
            dos::show_fatal_error(console, text);
        } catch (...) {
            // the terminal is given back below in any case
        }
        restore_terminal(*backend, name, warning);
        std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    } catch (const std::exception& e) {
        restore_terminal(*backend, name, warning);
        std::fprintf(stderr, "%s: internal error: %s\n", name.c_str(), e.what());
        return 1;
    }
    restore_terminal(*backend, name, warning);
    return 0;
}

int program_main(int argc, const char* const* argv, std::string_view program_name, std::string_view summary,
                 const std::function<void(console::Console&)>& body) {
    if (std::optional<int> status = dos::answer_arguments(program_name, summary, argc, argv)) return *status;
    return program_main(program_name, body);
}

}  // namespace terminal
