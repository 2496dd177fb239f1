// Writing a file atomically: the bytes go into a new temporary file beside
// the target (created by mkstemp, so a planted link is never followed), are
// synced to the disk and renamed over the target. Readers see the old file
// or the new one, never a mixture; on any failure the temporary file is
// removed and the old file stays as it was.
//
// A writer holds an advisory lock (flock) on its temporary file from its
// creation to the rename. The temporary files that earlier writers left
// behind are removed only when that lock can be taken (their writer is
// gone) or, on a file system without locks, when they are older than any
// write takes; a live writer's file is never touched.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

namespace file_io {

class AtomicFile {
public:
    /// Creates the temporary file ".<name>.XXXXXX" in the target's directory
    /// and locks it, first removing temporary files of that pattern that an
    /// earlier writer left behind when it was killed. Throws std::system_error.
    explicit AtomicFile(std::filesystem::path target);
    /// Removes the temporary file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends bytes. Throws std::system_error.
    void write(std::string_view bytes);
    /// Gives the file its mode (the permission bits of the regular file it
    /// replaces, else 0666 less the umask) and syncs it to the disk: all that
    /// can fail for want of room is done, only the rename is left. Throws
    /// std::system_error; the temporary file is then gone.
    void prepare();
    /// prepare() unless done, then renames the file over the target and
    /// syncs the directory. Only a missing target, a regular file or a link
    /// (replaced itself, never followed) is replaced: a directory, a device,
    /// a FIFO or a socket under the name is refused (std::errc::not_supported).
    /// Throws std::system_error; the target is then unchanged and the
    /// temporary file gone.
    enum class Commit : unsigned char {
        replace,        ///< the file takes the target's place
        keep_existing,  ///< only where no file has the name (else std::errc::file_exists)
    };
    void commit(Commit how = Commit::replace);

    [[nodiscard]] const std::filesystem::path& target() const { return target_; }
    /// The temporary file's path, for a writer that opens the file by its
    /// name (a database library writing its pages in place); commit() then
    /// syncs and renames what it wrote.
    [[nodiscard]] const std::string& temporary_path() const { return temporary_; }

private:
    [[noreturn]] void fail(int error, const char* what);

    std::filesystem::path target_;
    std::string temporary_;
    int fd_ = -1;
    bool prepared_ = false;
    bool committed_ = false;
};

/// One file of a set written together.
struct FileContent {
    std::filesystem::path target;
    std::string_view bytes;
};

/// Writes every file to its temporary file and syncs them all before the
/// first rename: when any of them cannot be written whole (a full disk),
/// every target stays as it was. Throws std::system_error.
void write_files_atomically(std::span<const FileContent> files);

/// Replaces `target` with exactly `bytes` through an AtomicFile.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

/// Creates `target` with exactly `bytes` through an AtomicFile, never
/// replacing a file: false (nothing written) when the name exists.
/// Throws std::system_error on other failures, nothing left behind.
[[nodiscard]] bool create_file_atomically(const std::filesystem::path& target, std::string_view bytes);

/// An output stream buffer over an AtomicFile, for writers that take a
/// std::ostream. The first failure is kept in error() (the stream sees it as
/// a failed write); finish() flushes, then commits or throws that failure.
class AtomicFileBuffer final : public std::streambuf {
public:
    explicit AtomicFileBuffer(std::filesystem::path target);

    /// Flushes and commits the file. Throws std::system_error.
    void finish();
    [[nodiscard]] std::error_code error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

private:
    bool flush_buffer();

    AtomicFile file_;
    std::array<char, 1 << 16> buffer_{};
    std::error_code error_;
};

/// True for the names that AtomicFile gives its temporary files for a
/// target called `name`: "." + name + "." + six letters or digits.
[[nodiscard]] bool is_temporary_name(std::string_view entry, std::string_view name);

}  // namespace file_io
