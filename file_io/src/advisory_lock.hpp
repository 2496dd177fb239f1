// flock where the system has it. The browser edition's file system (one
// program on one thread, nothing else writing) has none: there the calls
// answer as a file system without such locks does.
#pragma once

#include <sys/file.h>

#include <cerrno>

namespace file_io {

inline int advisory_lock(int fd, int operation) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    (void)operation;
    errno = ENOLCK;
    return -1;
#else
    return ::flock(fd, operation);
#endif
}

/// Whether a failed advisory_lock means that the file system has no such
/// locks (rather than that another holds the lock).
inline bool no_locks_here(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace file_io
