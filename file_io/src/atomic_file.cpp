#include "file_io/atomic_file.hpp"

#include "advisory_lock.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace file_io {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t random_letters = 6;  // the XXXXXX of mkstemp

bool letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A bare name such as "a.dat" has an empty parent path, which could not be opened as a directory.
fs::path directory_of(const fs::path& target) {
    fs::path dir = target.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// Where flock is not to be had, a temporary file this old has no live
// writer: no write of the system's files takes a fraction of it.
constexpr std::time_t stale_age_seconds = 24 * 60 * 60;

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// Removes the temporary files of `name` in `dir` whose writer is gone: the
/// writer's lock can be taken, and the name still stands for the file
/// locked (so that a file a writer has just created under a reused name is
/// never the one removed). Only regular files of the exact pattern go;
/// links and anything else stay.
void remove_stale_temporaries(const fs::path& dir, const std::string& name) {
    DIR* stream = ::opendir(dir.c_str());
    if (stream == nullptr) return;
    const int dir_fd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        if (!is_temporary_name(entry->d_name, name)) continue;
        const int fd =
            ::openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        bool stale = false;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (advisory_lock(fd, LOCK_EX | LOCK_NB) == 0) {
                stale = true;
            } else if (no_locks_here(errno)) {
                stale = std::time(nullptr) - st.st_mtime > stale_age_seconds;
            }
        }
        struct stat now {};
        if (stale && ::fstatat(dir_fd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && same_file(st, now)) {
            ::unlinkat(dir_fd, entry->d_name, 0);
        }
        ::close(fd);  // releases the lock
    }
    ::closedir(stream);
}

/// Whether `target` may be replaced by a rename: it is missing, a regular
/// file or a link (the link is replaced, never followed).
bool replaceable(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
}

/// The permission bits for the new file: those (within 0666) of the regular
/// file it replaces, looked at without following a link; else 0666 less the
/// umask. Set-user-id, set-group-id, sticky and execute bits never carry over.
mode_t new_file_mode(const fs::path& target) {
    struct stat st {};
    // A target of mode 0755 gives 0644. A link fails the regular-file test and takes the umask
    // branch.
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0666;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool is_temporary_name(std::string_view entry, std::string_view name) {
    // For "a.dat" an entry needs 5 + 2 + 6 = 13 characters, as in ".a.dat.x7Kp2Q". Checking the
    // length first keeps the indexing below within bounds.
    if (entry.size() != name.size() + 2 + random_letters) return false;
    if (entry[0] != '.' || entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
        return false;
    for (char c : entry.substr(name.size() + 2)) {
        if (!letter_or_digit(c)) return false;
    }
    return true;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    std::string name = target_.filename().string();
    if (name.empty() || name == "." || name == "..") {
        throw std::system_error(EISDIR, std::generic_category(), "writing " + target_.string());
    }
    fs::path dir = directory_of(target_);
    remove_stale_temporaries(dir, name);
    const std::string pattern = (dir / ("." + name + ".XXXXXX")).string();
    // The file is locked as soon as it exists. A cleaner that took the lock
    // between the creation and this writer's lock has removed the name: the
    // writer then starts again with a new file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = pattern;
        fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            int error = errno;
            temporary_.clear();
            throw std::system_error(error, std::generic_category(),
                                    "creating a file beside " + target_.string());
        }
        int locked = 0;
        do {
            locked = advisory_lock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0 && !no_locks_here(errno)) fail(errno, "locking a file beside");
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd_, &mine) == 0 && ::lstat(temporary_.c_str(), &named) == 0 && same_file(mine, named))
            return;
        ::close(fd_);
        fd_ = -1;
    }
    temporary_.clear();
    throw std::system_error(EAGAIN, std::generic_category(), "creating a file beside " + target_.string());
}

// The temporary name goes while the lock is held: a name is never removed
// after another writer could have taken it.
AtomicFile::~AtomicFile() {
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

void AtomicFile::fail(int error, const char* what) {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temporary_.clear();
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + target_.string());
}

void AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), "writing " + target_.string());
    // One call may take only part of the bytes: if 4,096 of 10,000 are written, the loop goes on
    // with the other 5,904.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, "writing");
        }
        // No progress without an error would repeat for ever, so it counts as an I/O error.
        if (n == 0) fail(EIO, "writing");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::prepare() {
    if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), "writing " + target_.string());
    if (prepared_) return;
    if (::fchmod(fd_, new_file_mode(target_)) != 0) fail(errno, "writing");
    if (::fsync(fd_) != 0) fail(errno, "writing");
    prepared_ = true;
}

void AtomicFile::commit(Commit how) {
    prepare();
    if (how == Commit::keep_existing) {
        // link never replaces anything: it fails when the name exists. The
        // temporary name goes once the file has its own.
        if (::link(temporary_.c_str(), target_.c_str()) != 0) fail(errno, "creating");
        ::unlink(temporary_.c_str());
    } else {
        // rename replaces a link at the target by the file; it never writes
        // through it. Whatever else stands there (a device node, a FIFO)
        // is not the system's to replace.
        if (!replaceable(target_)) fail(ENOTSUP, "refusing to replace what is not a regular file:");
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno, "renaming into");
    }
    // The lock is held up to here: the file is in its place.
    const int fd = fd_;
    fd_ = -1;
    committed_ = true;
    ::close(fd);  // the data were synced above
    // Make the rename itself durable.
    int dir = ::open(directory_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void write_file_atomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void write_files_atomically(std::span<const FileContent> files) {
    std::vector<std::unique_ptr<AtomicFile>> written;
    written.reserve(files.size());
    for (const FileContent& file : files) {
        written.push_back(std::make_unique<AtomicFile>(file.target));
        written.back()->write(file.bytes);
        written.back()->prepare();
    }
    for (const auto& file : written) file->commit();
}

bool create_file_atomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    try {
        file.commit(AtomicFile::Commit::keep_existing);
    } catch (const std::system_error& e) {
        // fail() has already removed the temporary file, so false leaves nothing behind.
        if (e.code() == std::errc::file_exists) return false;
        throw;
    }
    return true;
}

AtomicFileBuffer::AtomicFileBuffer(fs::path target) : file_(std::move(target)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool AtomicFileBuffer::flush_buffer() {
    // The first error sticks: later flushes fail at once and do not touch the file.
    if (error_) return false;
    std::size_t used = static_cast<std::size_t>(pptr() - pbase());
    try {
        file_.write(std::string_view(pbase(), used));
    } catch (const std::system_error& e) {
        error_ = e.code();
        return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

AtomicFileBuffer::int_type AtomicFileBuffer::overflow(int_type ch) {
    if (!flush_buffer()) return traits_type::eof();
    // A call with eof only asks for a flush; the answer must differ from eof to mean success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

// Copies in pieces as room allows. With an empty buffer, 100,000 bytes go in as 65,536, a flush,
// and then 34,464. After a failed flush the result is the smaller count taken so far.
std::streamsize AtomicFileBuffer::xsputn(const char* bytes, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        std::streamsize room = epptr() - pptr();
        if (room == 0) {
            if (!flush_buffer()) return done;
            continue;
        }
        std::streamsize n = std::min(room, count - done);
        std::memcpy(pptr(), bytes + done, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        done += n;
    }
    return done;
}

int AtomicFileBuffer::sync() {
    return flush_buffer() ? 0 : -1;
}

// Must be called to keep the file: without it the destructor of file_ discards everything,
// buffered bytes included.
void AtomicFileBuffer::finish() {
    flush_buffer();
    if (error_) throw std::system_error(error_, "writing " + file_.target().string());
    file_.commit();
}

}  // namespace file_io
