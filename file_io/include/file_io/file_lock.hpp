// An advisory lock on a file for a read-change-write of it: every command
// that changes the file takes the lock first and holds it up to the atomic
// replacement, so that two changes at once never lose one. The lock is an
// flock on the file itself; as the replacement puts a new file under the
// name, a lock is only had once the name still stands for the file locked.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace file_io {

class FileLock {
public:
    /// Locks the file at `path` (a regular file; links are followed),
    /// waiting up to `patience` while another holds it: nullopt when it is
    /// still held then. Throws std::system_error when the file cannot be
    /// opened or is not a regular file.
    [[nodiscard]] static std::optional<FileLock> take(const std::filesystem::path& path,
                                                      std::chrono::milliseconds patience);

    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    /// Releases the lock.
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

/// How long a command waits for another's change of a file before it gives up.
inline constexpr std::chrono::milliseconds change_patience{3000};

}  // namespace file_io
