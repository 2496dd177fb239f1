/*
 * Works out how many colours the terminal can show and picks the colour mode and equipment byte
 * from that. detect_capabilities passes TERM to terminal_colours, which searches the terminfo
 * directories in order and has terminfo_colours parse the entries it finds; capabilities_from then
 * weighs the count against NO_COLOR, TERM and COLORTERM. The environment is read through an
 * EnvLookup everywhere but in detect_capabilities.
 */
#include "platform/terminal_caps.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_io/regular_file.hpp"

namespace platform {
namespace {

// Octal, as is usual for terminfo: 0432 is 0x011A, stored low byte first as 1A 01, and 01036 is
// 0x021E.
constexpr int legacy_magic = 0432;
constexpr int extended_magic = 01036;
constexpr std::size_t colours_index = 13;  // "colors" among the numeric capabilities

// Reads a little-endian number and keeps its sign, so FF FF becomes -1, which terminfo_colours
// rejects. The caller must make sure that at + 1 is within the bytes.
int read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::string env_string(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? std::string(value) : std::string();
}

/// A compiled terminfo entry is at most 32768 bytes (the extended format;
/// the legacy one stops at 4096): anything larger, or not a regular file, is
/// not an entry.
constexpr std::size_t terminfo_size_limit = 32768;

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    std::optional<std::string> bytes = file_io::read_regular_file(path, terminfo_size_limit);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<int> colours_in_directory(const std::filesystem::path& dir, std::string_view term) {
    if (dir.empty()) return std::nullopt;
    char hex[3];
    // Entries lie under the first character of the name or under its hexadecimal code: xterm is
    // looked for in x and then in 78. The name must not be empty here, which terminal_colours
    // checks.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
        // The first file that can be read settles this directory, even when it yields no count.
        if (auto bytes = read_file(dir / sub / std::string(term))) return terminfo_colours(*bytes);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> terminfo_colours(std::span<const std::uint8_t> compiled) {
    if (compiled.size() < 12) return std::nullopt;
    int magic = read16(compiled, 0);
    if (magic != legacy_magic && magic != extended_magic) return std::nullopt;
    int name_size = read16(compiled, 2);
    int bool_count = read16(compiled, 4);
    int num_count = read16(compiled, 6);
    if (name_size < 0 || bool_count < 0 || num_count < 0) return std::nullopt;
    if (static_cast<std::size_t>(num_count) <= colours_index) return std::nullopt;
    // With 37 bytes of names and 38 booleans, the numbers start at 12 + 37 + 38 = 87, rounded up
    // to 88. The colour count is then at 88 + 26 = 114 in the legacy format and at 88 + 52 = 140
    // in the extended one.
    std::size_t at = 12 + static_cast<std::size_t>(name_size) + static_cast<std::size_t>(bool_count);
    if (at % 2 != 0) ++at;  // numbers start on an even offset
    std::size_t width = magic == extended_magic ? 4 : 2;
    at += colours_index * width;
    if (at + width > compiled.size()) return std::nullopt;
    std::int32_t value = 0;
    if (width == 2) {
        value = read16(compiled, at);
    } else {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(compiled[at]) |
                                          (static_cast<std::uint32_t>(compiled[at + 1]) << 8) |
                                          (static_cast<std::uint32_t>(compiled[at + 2]) << 16) |
                                          (static_cast<std::uint32_t>(compiled[at + 3]) << 24));
    }
    if (value < 0) return std::nullopt;  // absent or cancelled
    return value;
}

std::optional<int> terminal_colours(std::string_view term, const EnvLookup& env) {
    // The name becomes part of a path, so a slash in it would lead out of the directory being
    // searched.
    if (term.empty() || term.find('/') != std::string_view::npos) return std::nullopt;
    std::vector<std::filesystem::path> dirs;
    if (const char* t = env("TERMINFO")) dirs.emplace_back(t);
    if (const char* home = env("HOME")) dirs.emplace_back(std::filesystem::path(home) / ".terminfo");
    const std::vector<std::filesystem::path> system_dirs = {"/etc/terminfo",
                                                            "/lib/terminfo",
                                                            "/usr/share/terminfo",
                                                            "/usr/lib/terminfo",
                                                            "/usr/local/share/terminfo",
                                                            "/usr/share/lib/terminfo"};
    std::string list = env_string(env, "TERMINFO_DIRS");
    if (!list.empty()) {
        std::size_t start = 0;
        // The bound is inclusive so that a trailing colon still yields its empty entry, which
        // stands for the system directories: "a:" gives a and then those.
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(start, end - start);
            if (entry.empty()) {
                dirs.insert(dirs.end(), system_dirs.begin(), system_dirs.end());
            } else {
                dirs.emplace_back(entry);
            }
            start = end + 1;
        }
    }
    dirs.insert(dirs.end(), system_dirs.begin(), system_dirs.end());
    for (const auto& dir : dirs) {
        // A directory without a usable count does not end the search; the next one is tried.
        if (auto colours = colours_in_directory(dir, term)) return colours;
    }
    return std::nullopt;
}

TerminalCapabilities capabilities_from(const EnvLookup& env, std::optional<int> colours) {
    std::string no_colour = env_string(env, "NO_COLOR");
    std::string term = env_string(env, "TERM");
    std::string colour_term = env_string(env, "COLORTERM");
    // An unknown count does not lead to monochrome, but a known one below 8 does, even when
    // COLORTERM promises 24 bits.
    if (!no_colour.empty() || term.empty() || term == "dumb" || (colours && *colours < 8)) {
        return {ColourMode::monochrome, equipment_monochrome};
    }
    if (colour_term == "truecolor" || colour_term == "24bit")
        return {ColourMode::truecolor, equipment_colour};
    // Without a count the name decides, as in xterm-256color. A count between 8 and 255 gets the
    // 16-colour mode.
    bool many = colours ? *colours >= 256 : term.find("256color") != std::string::npos;
    return {many ? ColourMode::palette256 : ColourMode::ansi16, equipment_colour};
}

TerminalCapabilities detect_capabilities() {
    EnvLookup env = [](const char* name) -> const char* { return std::getenv(name); };
    const char* term = std::getenv("TERM");
    // A string_view cannot be made from a null pointer, so an unset TERM skips the lookup.
    return capabilities_from(env, term ? terminal_colours(term, env) : std::nullopt);
}

}  // namespace platform
