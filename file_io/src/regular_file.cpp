/*
 * Opens a path for reading only when it leads to a regular file, and reads such a file whole up to
 * a size limit. The reading side takes a negative descriptor as failure, whatever the cause.
 */
#include "file_io/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace file_io {

OpenedFile open_regular_file(const std::filesystem::path& path) {
    OpenedFile result;
    int fd = -1;
    do {
        // O_NONBLOCK lets the open return at once on a FIFO that has no writer; the type is known
        // only after fstat.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.regular = false;
        return result;
    }
    // Reads of a regular file never wait; blocking mode only keeps EAGAIN out
    // of the callers' read loops.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result.fd = fd;
    return result;
}

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit) {
    OpenedFile file = open_regular_file(path);
    if (file.fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Tested before appending: with a limit of 10, a file of 10 bytes passes and one of 11
        // gives nothing, not its first 10 bytes.
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(file.fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(file.fd);
    return bytes;
}

}  // namespace file_io
