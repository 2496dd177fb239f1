// What the terminal can show, found from the environment and the terminal
// description (terminfo): its colours, and from them the display adapter the
// BIOS equipment byte reports.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/roles.hpp"
#include "platform/colour.hpp"

namespace platform {

struct TerminalCapabilities {
    ColourMode colour_mode = ColourMode::ansi16;
    std::uint8_t equipment_byte = console::equipment::colour_80;
};

/// Reads an environment variable; nullptr when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

/// The number of colours ("colors") of a compiled terminfo entry, in either
/// the legacy or the extended number format; nullopt when the entry is not
/// well formed or does not give it.
[[nodiscard]] std::optional<int> terminfo_colours(std::span<const std::uint8_t> compiled);

/// Finds and reads the compiled terminfo entry of `term` in the usual places
/// ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS, the system directories).
[[nodiscard]] std::optional<int> terminal_colours(std::string_view term, const EnvLookup& env);

/// Monochrome when NO_COLOR is set to a non-empty value, TERM is unset or
/// "dumb", or the terminal has fewer than 8 colours; otherwise colour, in
/// 24 bits when COLORTERM says so, else 256 or 16 colours as terminfo says.
/// `colours` is the terminfo colour count of TERM (nullopt: unknown).
[[nodiscard]] TerminalCapabilities capabilities_from(const EnvLookup& env, std::optional<int> colours);

/// capabilities_from the process environment and the installed terminfo.
[[nodiscard]] TerminalCapabilities detect_capabilities();

}  // namespace platform
