// Files by their DOS names: the PC's file system does not tell upper from
// lower case, so a name that does not exist as written is looked up
// case-insensitively; a trailing point means "no extension". Written files
// replace the old one atomically, so an interrupted write never leaves half
// a file behind.
#include "dos/dos_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/fatal.hpp"
#include "file_io/atomic_file.hpp"
#include "file_io/regular_file.hpp"

namespace dos {
namespace {

namespace fs = std::filesystem;

/// The name as it stands on disk: without the trailing point that DOS reads
/// as an empty extension. Empty when the name cannot be a file of the
/// directory (path separators, "." or "..").
std::string disk_name(std::string_view name) {
    std::string result(name);
    if (!result.empty() && result.back() == '.') result.pop_back();
    if (result.empty() || result == "." || result == "..") return {};
    if (result.find('/') != std::string::npos || result.find('\0') != std::string::npos) return {};
    return result;
}

/// A name that stands for a file: anything but a directory. Whether it can
/// be read as a data file is decided when it is opened.
bool is_file(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

std::string place(std::string_view program, std::string_view action, std::string_view name) {
    std::string text = "in ";
    text += program;
    text += ' ';
    text += action;
    text += ' ';
    text += name;
    return text;
}

std::string_view write_message(int error) {
    switch (error) {
        case EROFS:
        case EACCES:
        case EPERM:
            return console::message::disk_write_protect;
        case ENOSPC:
        case EMFILE:
        case ENFILE:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return console::message::too_many_files;
        case ENXIO:
        case ENODEV:
#ifdef ENOMEDIUM
        case ENOMEDIUM:
#endif
            return console::message::disk_not_ready;
        default:
            return console::message::disk_media_error;
    }
}

std::string_view open_message(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        // A file the user may not read is, to the program, a file it cannot
        // find: DOS knows no read permission.
        case EACCES:
        case EPERM:
        case ELOOP:
            return console::message::file_not_found;
        case EMFILE:
        case ENFILE:
            return console::message::too_many_files;
        case ENXIO:
        case ENODEV:
#ifdef ENOMEDIUM
        case ENOMEDIUM:
#endif
            return console::message::disk_not_ready;
        default:
            return console::message::disk_media_error;
    }
}

class DosInputFile final : public console::InputFile {
public:
    DosInputFile(int fd, std::string name, std::string program)
        : fd_(fd), name_(std::move(name)), program_(std::move(program)) {}
    ~DosInputFile() override { ::close(fd_); }
    DosInputFile(const DosInputFile&) = delete;
    DosInputFile& operator=(const DosInputFile&) = delete;

    std::size_t read(std::span<char> buffer) override {
        for (;;) {
            ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EINTR) continue;
            console::fatal(console::message::disk_media_error, place(program_, "reading", name_));
        }
    }

    [[nodiscard]] const std::string& name() const override { return name_; }

    [[nodiscard]] std::optional<std::uint64_t> size() const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }

    [[nodiscard]] std::optional<std::size_t> read_at(std::uint64_t offset,
                                                     std::span<char> buffer) const override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return std::nullopt;
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) return std::nullopt;
        }
    }

    bool seek(std::uint64_t offset) override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
        return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
    }

private:
    int fd_;
    std::string name_;
    std::string program_;
};

}  // namespace

bool same_dos_name(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::filesystem::path current_directory() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : dir;
}

std::optional<fs::path> resolve_dos_name(const fs::path& directory, std::string_view name) {
    std::string wanted = disk_name(name);
    if (wanted.empty()) return std::nullopt;
    fs::path exact = directory / wanted;
    if (is_file(exact)) return exact;

    // Several names may differ only in case; take the first in byte order so
    // that the choice does not depend on the order the directory lists them.
    std::vector<std::string> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (same_dos_name(entry, wanted) && is_file(it->path())) candidates.push_back(std::move(entry));
    }
    if (candidates.empty()) return std::nullopt;
    std::sort(candidates.begin(), candidates.end());
    return directory / candidates.front();
}

std::unique_ptr<console::InputFile> open_dos_file(const fs::path& directory, std::string_view name,
                                                  std::string_view program) {
    std::optional<fs::path> path = resolve_dos_name(directory, name);
    if (!path) console::fatal(console::message::file_not_found, place(program, "opening", name));
    // Only a regular file is a data file: a FIFO, a terminal or a device
    // under a data file's name is as good as no file at all.
    file_io::OpenedFile file = file_io::open_regular_file(*path);
    if (!file.regular) console::fatal(console::message::file_not_found, place(program, "opening", name));
    if (file.fd < 0) console::fatal(open_message(file.error), place(program, "opening", name));
    return std::make_unique<DosInputFile>(file.fd, std::string(name), std::string(program));
}

void replace_dos_file(const fs::path& directory, std::string_view name, std::span<const std::uint8_t> bytes,
                      std::string_view program) {
    std::string wanted = disk_name(name);
    if (wanted.empty()) console::fatal(console::message::disk_media_error, place(program, "writing", name));
    // An existing file of the same name in another case is the one replaced,
    // so that the directory never holds two spellings of one DOS name.
    fs::path target = resolve_dos_name(directory, name).value_or(directory / wanted);
    try {
        file_io::write_file_atomically(
            target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::system_error& e) {
        console::fatal(write_message(e.code().value()), place(program, "writing", name));
    }
}

console::NewFileResult create_dos_file(const fs::path& directory, std::string_view name,
                                       std::span<const std::uint8_t> bytes) {
    using Status = console::NewFileResult::Status;
    std::string wanted = disk_name(name);
    if (wanted.empty()) return {Status::failed, "not a file name"};
    // A file of the same DOS name in another case counts as that file.
    if (resolve_dos_name(directory, name)) return {Status::exists, {}};
    try {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!file_io::create_file_atomically(directory / wanted, text)) return {Status::exists, {}};
    } catch (const std::system_error& e) {
        return {Status::failed, e.code().message()};
    }
    return {Status::created, {}};
}

}  // namespace dos
