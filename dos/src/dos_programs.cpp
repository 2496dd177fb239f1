/*
 * Finds the program file behind a DOS-style name and replaces the running process with it.
 * find_program tries the spellings from program_file_names in each directory it is given, and
 * exec_program takes a path such as the one it returns. is_own_program is a separate test, on the
 * file name and the directory it lies in.
 */
#include "dos/dos_programs.hpp"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

#include "dos/dos_files.hpp"
#include "dos/own_programs.hpp"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Setting bit 0x20 lowers an ASCII letter, so .EXE, .exe and .Exe all match; the size check keeps
// the substr start from wrapping below zero.
bool ends_with_exe(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'x' && (tail[3] | 0x20) == 'e';
}

bool executable(const fs::path& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// Returns an empty path when the system does not tell where the program lies; find_program skips
// such an entry.
fs::path executable_directory() {
    std::error_code ec;
#if defined(__linux__)
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#elif defined(__APPLE__)
    char buffer[PATH_MAX];
    std::uint32_t size = sizeof buffer;
    if (_NSGetExecutablePath(buffer, &size) == 0) {
        fs::path self = fs::weakly_canonical(buffer, ec);
        if (!ec) return self.parent_path();
    }
#endif
    return {};
}

std::vector<fs::path> program_directories() {
    std::vector<fs::path> dirs{executable_directory()};
#ifdef DATALITH_PROGRAM_DIR
    // Only an absolute directory: a relative one would be looked up from the
    // current directory, where the data lies.
    fs::path installed(DATALITH_PROGRAM_DIR);
    if (installed.is_absolute()) dirs.push_back(installed);
#endif
    return dirs;
}

std::vector<fs::path> own_program_directories() {
    std::vector<fs::path> dirs;
#ifdef DATALITH_PROGRAM_DIR
    if (fs::path installed(DATALITH_PROGRAM_DIR); installed.is_absolute()) dirs.push_back(installed);
#endif
    // A relative value is ignored, since it would change its meaning with the current directory.
    if (const char* named = std::getenv(own_programs_variable); named != nullptr && named[0] == '/')
        dirs.emplace_back(named);
    return dirs;
}

bool is_own_program(const fs::path& program, const std::vector<fs::path>& directories) {
    std::string name = program.filename().string();
    // The own programs of the list of the programs (cmake/programs.cmake).
    bool own_name = false;
    for (std::string_view own : own_program_names) {
        if (name == own) own_name = true;
    }
    if (!own_name) return false;
    const fs::path dir = program.parent_path();
    // equivalent compares the directories themselves, not their spelling, so a path through a
    // symbolic link still matches. With the error code it returns false for a missing directory
    // instead of throwing.
    return std::any_of(directories.begin(), directories.end(), [&](const fs::path& own_dir) {
        std::error_code ec;
        return fs::equivalent(dir, own_dir, ec);
    });
}

std::vector<std::string> program_file_names(std::string_view name) {
    if (name.empty()) return {};
    // A name without extension means the program file with extension EXE;
    // our own programs carry no extension, so both spellings count.
    std::vector<std::string> candidates;
    // The spelling as given comes first: "MENU.EXE" yields "MENU.EXE", "MENU", while "MENU" and
    // "MENU." both yield "MENU", "MENU.exe".
    if (ends_with_exe(name)) {
        candidates.emplace_back(name);
        candidates.emplace_back(name.substr(0, name.size() - 4));
    } else {
        std::string base(name);
        if (base.back() == '.') base.pop_back();
        candidates.push_back(base);
        candidates.push_back(base + ".exe");
    }
    return candidates;
}

std::optional<fs::path> find_program(std::string_view name, const std::vector<fs::path>& directories) {
    const std::vector<std::string> candidates = program_file_names(name);
    for (const fs::path& dir : directories) {
        // resolve_dos_name reads an empty directory as the current one, so without this skip an
        // unknown program directory would turn into a search among the data files.
        if (dir.empty()) continue;
        for (const std::string& candidate : candidates) {
            std::optional<fs::path> path = resolve_dos_name(dir, candidate);
            // A match without execute permission does not end the search; the next spelling or
            // directory is tried.
            if (path && executable(*path)) return path;
        }
    }
    return std::nullopt;
}

// Returns only if execv fails, so code after the call is the failure path. The new program gets
// its file name as its sole argument and inherits the environment.
void exec_program(const fs::path& program) {
    std::string arg0 = program.filename().string();
    char* argv[] = {arg0.data(), nullptr};
    ::execv(program.c_str(), argv);
}

}  // namespace dos
