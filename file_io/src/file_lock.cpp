#include "file_io/file_lock.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "advisory_lock.hpp"
#include "file_io/regular_file.hpp"

namespace file_io {

namespace {

/// Whether `path` still names the file open as `fd`.
bool still_named(int fd, const std::filesystem::path& path) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

std::optional<FileLock> FileLock::take(const std::filesystem::path& path, std::chrono::milliseconds patience) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + patience;
    for (;;) {
        const OpenedFile file = open_regular_file(path);
        if (file.fd < 0) {
            throw std::system_error(file.regular ? file.error : EINVAL, std::generic_category(),
                                    file.regular ? "opening " + path.string()
                                                 : path.string() + " is not a regular file; locking it");
        }
        FileLock lock(file.fd);
        bool busy = false;
        for (;;) {
            if (advisory_lock(file.fd, LOCK_EX | LOCK_NB) == 0) break;
            if (errno == EINTR) continue;
            // A file system without such locks: the change goes ahead
            // unguarded, as it would on any system without them.
            if (no_locks_here(errno)) break;
            if (errno != EWOULDBLOCK) {
                throw std::system_error(errno, std::generic_category(), "locking " + path.string());
            }
            if (clock::now() >= deadline) {
                busy = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
        if (busy) return std::nullopt;
        // The holder before may have put a new file under the name: that
        // one is the file to lock.
        if (still_named(file.fd, path)) return lock;
        if (clock::now() >= deadline) return std::nullopt;
    }
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace file_io
