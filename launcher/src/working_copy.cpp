#include "launcher/working_copy.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "console/fatal.hpp"
#include "dos/dos_files.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

std::string lower_case(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c); });
    return name;
}

bool is_config_file(const std::string& name) {
    return lower_case(name) == "config.zvk";
}

std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void copy_files(const fs::path& from, const std::vector<std::string>& names, const fs::path& to) {
    for (const std::string& name : names) {
        std::vector<std::uint8_t> bytes = read_file(from / name);
        try {
            dos::replace_dos_file(to, name, bytes, "datalith");
        } catch (const console::FatalError& error) {
            throw std::runtime_error(error.message() + " " + error.place() + " in " + to.string());
        }
    }
}

std::vector<std::string> installed_files(const fs::path& installed) {
    std::vector<std::string> names = diskette_files(installed);
    if (names.empty()) throw std::runtime_error("no diskette files in " + installed.string());
    return names;
}

}  // namespace

std::vector<std::string> diskette_files(const fs::path& directory) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec))
        throw std::runtime_error(directory.string() + " is not a directory");
    std::vector<std::string> names;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code status_error;
        if (name.starts_with('.') || is_config_file(name) || !fs::is_regular_file(it->path(), status_error)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    if (ec) throw std::runtime_error("cannot list " + directory.string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

void ensure_working_copy(const fs::path& installed, const fs::path& copy) {
    std::error_code ec;
    if (fs::is_directory(copy, ec)) return;
    std::vector<std::string> names = installed_files(installed);
    fs::create_directories(copy.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make " + copy.parent_path().string() + ": " + ec.message());

    std::string pattern = (copy.parent_path() / ("." + copy.filename().string() + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a directory beside " + copy.string());
    fs::path fresh(pattern);
    try {
        copy_files(installed, names, fresh);
        fs::permissions(fresh, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    } catch (...) {
        fs::remove_all(fresh, ec);
        throw;
    }
    fs::rename(fresh, copy, ec);
    if (ec) {
        // Another session made the copy meanwhile: that one serves.
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        if (!fs::is_directory(copy, ignored)) {
            throw std::runtime_error("cannot make " + copy.string() + ": " + ec.message());
        }
    }
}

void renew_working_copy(const fs::path& installed, const fs::path& copy) {
    std::error_code ec;
    if (!fs::is_directory(copy, ec)) {
        ensure_working_copy(installed, copy);
        return;
    }
    std::vector<std::string> names = installed_files(installed);
    copy_files(installed, names, copy);
    // The replace keeps a file's spelling (DATA1 replaces data1), so the
    // files to keep are told apart by their DOS names, in any case.
    std::vector<std::string> kept;
    for (const std::string& name : names) kept.push_back(lower_case(name));
    std::sort(kept.begin(), kept.end());
    for (const std::string& name : diskette_files(copy)) {
        if (std::binary_search(kept.begin(), kept.end(), lower_case(name))) continue;
        if (!fs::remove(copy / name, ec) && ec) {
            throw std::runtime_error("cannot remove " + (copy / name).string() + ": " + ec.message());
        }
    }
}

}  // namespace launcher
