#include "launcher/working_copy.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "console/fatal.hpp"
#include "file_io/atomic_file.hpp"
#include "dos/dos_files.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Changes ASCII letters only, whatever the locale: 'A' is 0x41, and setting bit 0x20 gives 0x61,
// 'a'.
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
    // An empty list is refused, because a renewal would otherwise go on to remove every file that
    // diskette_files lists in the copy.
    if (names.empty()) throw std::runtime_error("no diskette files in " + installed.string());
    return names;
}

std::string system_reason(int error) {
    return std::strerror(error);
}

void write_marker(const fs::path& copy) {
    try {
        file_io::write_file_atomically(copy / working_copy_marker,
                                       "This directory is the working copy of the data book's diskette,\n"
                                       "made by datalith; 'datalith --reset' renews it.\n");
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot mark " + copy.string() +
                                 " as the working copy: " + error.code().message());
    }
}

/// True when every entry of `copy` is a diskette file of the installed
/// diskette (in any case), a session's config.zvk or a temporary file of
/// the atomic writer, and every installed file is there: a working copy
/// that a launcher made before copies were marked.
bool holds_only_the_diskette(const fs::path& copy, const std::vector<std::string>& installed) {
    std::vector<std::string> wanted;
    for (const std::string& name : installed) wanted.push_back(lower_case(name));
    std::sort(wanted.begin(), wanted.end());
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(copy, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string lower = lower_case(name);
        std::error_code status_error;
        if (is_config_file(name)) continue;
        if (std::binary_search(wanted.begin(), wanted.end(), lower) &&
            fs::is_regular_file(it->path(), status_error)) {
            found.push_back(lower);
            continue;
        }
        const bool temporary =
            std::any_of(wanted.begin(), wanted.end(), [&](const std::string& diskette_name) {
                return file_io::is_temporary_name(lower, diskette_name);
            });
        if (!temporary) return false;
    }
    if (ec) throw std::runtime_error("cannot list " + copy.string() + ": " + ec.message());
    std::sort(found.begin(), found.end());
    return found == wanted;
}

/// An exclusive lock on a directory while it is renewed, so that renewals
/// of the same copy take turns instead of writing the same files at once.
class DirectoryLock {
public:
    explicit DirectoryLock(const fs::path& dir) {
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("cannot open " + dir.string() + ": " + system_reason(errno));
        // A renewal takes a moment; one that holds the lock far longer is stuck.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() > give_up) {
                ::close(fd_);
                throw std::runtime_error(error == EWOULDBLOCK
                                             ? "another datalith is still renewing " + dir.string()
                                             : "cannot lock " + dir.string() + ": " + system_reason(error));
            }
            ::usleep(20000);
        }
    }
    ~DirectoryLock() { ::close(fd_); }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

std::vector<std::string> diskette_files(const fs::path& directory) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec))
        throw std::runtime_error(directory.string() + " is not a directory");
    std::vector<std::string> names;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code status_error;
        // config.zvk is left out in any mix of case, so a renewal neither copies nor removes it.
        // is_regular_file follows links, so a link to a regular file counts.
        if (name.starts_with('.') || is_config_file(name) || !fs::is_regular_file(it->path(), status_error)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    // A failed listing ends the loop through ec, and this check keeps a partial list from passing
    // as a whole one.
    if (ec) throw std::runtime_error("cannot list " + directory.string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

void check_diskette(const fs::path& installed, const fs::path& directory) {
    auto upper = [](std::string name) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    };
    std::vector<std::string> present = diskette_files(directory);
    for (std::string& name : present) name = upper(name);
    std::string missing;
    for (const std::string& name : installed_files(installed)) {
        if (std::find(present.begin(), present.end(), upper(name)) != present.end()) continue;
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        throw std::runtime_error(directory.string() + " is not a diskette: it lacks " + missing);
}

void ensure_working_copy(const fs::path& installed, const fs::path& copy) {
    std::error_code ec;
    if (fs::is_directory(copy, ec)) return;
    std::vector<std::string> names = installed_files(installed);
    fs::create_directories(copy.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make " + copy.parent_path().string() + ": " + ec.message());

    std::string pattern = (copy.parent_path() / ("." + copy.filename().string() + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a directory beside " + copy.string() + ": " +
                                 system_reason(errno));
    fs::path fresh(pattern);
    try {
        copy_files(installed, names, fresh);
        write_marker(fresh);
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
    DirectoryLock lock(copy);
    const bool marked = fs::exists(fs::symlink_status(copy / working_copy_marker, ec));
    if (!marked && !holds_only_the_diskette(copy, names)) {
        throw std::runtime_error(copy.string() + " is not a working copy made by datalith (it has no " +
                                 std::string(working_copy_marker) +
                                 " and holds other files than the diskette's); it is left as it is: move it "
                                 "away and 'datalith --reset' makes a new one");
    }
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
    if (!marked) write_marker(copy);
}

}  // namespace launcher
