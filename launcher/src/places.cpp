#include "launcher/places.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Unset, empty and relative values all count as not set, so the result does not depend on the
// current directory.
std::optional<fs::path> absolute_setting(const Environment& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    return fs::path(*value);
}

fs::path home_directory(const Environment& env) {
    if (auto home = absolute_setting(env, "HOME")) return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') {
        return fs::path(entry->pw_dir);
    }
    throw std::runtime_error("cannot tell the home directory (HOME is not set)");
}

}  // namespace

Environment process_environment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

fs::path working_copy_directory(const Environment& env) {
    if (auto data_home = absolute_setting(env, "XDG_DATA_HOME")) return *data_home / "datalith";
    return home_directory(env) / ".local" / "share" / "datalith";
}

std::vector<fs::path> session_base_directories(const Environment& env) {
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        auto dir = absolute_setting(env, name);
        if (dir && fs::is_directory(*dir, ec) && std::find(dirs.begin(), dirs.end(), *dir) == dirs.end())
            dirs.push_back(*dir);
    }
    if (std::find(dirs.begin(), dirs.end(), fs::path("/tmp")) == dirs.end()) dirs.emplace_back("/tmp");
    return dirs;
}

}  // namespace launcher
