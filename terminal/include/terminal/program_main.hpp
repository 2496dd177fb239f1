// The common main of every program: sets up the terminal backend, runs the
// program's body on a Console, and turns a fatal error into the message on
// the screen and on standard error with a non-zero exit status.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_session.hpp"

namespace terminal {

/// The environment variable of the key style: "modern" for today's
/// conveniences, anything else (or nothing) for the PC's keys. It is
/// inherited by the programs a program hands over to.
inline constexpr const char* key_style_variable = "DATALITH_KEYS";

/// The key style the environment asks for.
[[nodiscard]] console::KeyStyle key_style_from_environment();

/// Runs `body` on a terminal console, on the block scan DATALITH_BLOCK_SCAN
/// names (dos/block_scan_setting.hpp). `body` normally never returns (it
/// hands over to another program); if it does, the program ends with status 0.
int program_main(std::string_view program_name, const std::function<void(console::Console&)>& body);

/// A program's whole `main`: answers --help and --version (or refuses any
/// other argument) without touching the terminal, otherwise runs `body` as
/// above. `summary` is the help text's description of the program.
int program_main(int argc, const char* const* argv, std::string_view program_name, std::string_view summary,
                 const std::function<void(console::Console&)>& body);

}  // namespace terminal
