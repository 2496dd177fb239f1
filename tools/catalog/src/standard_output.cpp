/*
 * A stream buffer over a file descriptor that remembers the first write error, so that finish()
 * can report it after all output is done. Bytes gather in a fixed buffer, and both single
 * characters and blocks drain through flush_buffer(). Separate helpers detect a terminal behind a
 * stream and escape text line by line.
 */
#include "catalog/standard_output.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "catalog/shown_text.hpp"

namespace catalog {

CheckedOutput::CheckedOutput(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool CheckedOutput::flush_buffer() {
    const char* next = pbase();
    const char* end = pptr();
    // The put area is emptied even after an earlier error, so later output is dropped; next and
    // end still mark the pending bytes.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (error_ != 0) return false;
    if (next != end) wrote_ = true;
    while (next < end) {
        const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
        // A signal interrupted the write before any byte went out, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        // A write may take only part of the bytes; the loop continues with the rest.
        next += n;
    }
    return true;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type ch) {
    if (!flush_buffer()) return traits_type::eof();
    // Called with eof, this is a plain flush, and not_eof reports success without storing a
    // character.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize CheckedOutput::xsputn(const char* bytes, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const std::streamsize room = epptr() - pptr();
        if (room == 0) {
            if (!flush_buffer()) return done;
            continue;
        }
        const std::streamsize n = std::min(room, count - done);
        std::memcpy(pptr(), bytes + done, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        done += n;
    }
    return done;
}

int CheckedOutput::sync() {
    return flush_buffer() ? 0 : -1;
}

std::string CheckedOutput::finish() {
    flush_buffer();
    // A descriptor that was never open is no error as long as nothing was to be written to it.
    if (error_ == 0 && ::close(fd_) != 0 && (errno != EBADF || wrote_)) error_ = errno;
    return error_ == 0 ? "" : std::strerror(error_);
}

bool shown_on_terminal(const std::ostream& out) {
    // A stream with any other kind of buffer counts as no terminal.
    const auto* output = dynamic_cast<const CheckedOutput*>(out.rdbuf());
    return output != nullptr && output->terminal();
}

std::string shown_lines(std::string_view bytes) {
    std::string shown;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        const bool line_end = end != std::string_view::npos;
        std::string_view line = bytes.substr(0, line_end ? end : bytes.size());
        bytes.remove_prefix(line_end ? end + 1 : bytes.size());
        // A carriage return is kept raw only directly before a newline; elsewhere it goes through
        // shown_text with the rest of the line.
        const bool cr = line_end && line.ends_with('\r');
        if (cr) line.remove_suffix(1);
        shown += shown_text(line);
        if (line_end) shown += cr ? "\r\n" : "\n";
    }
    return shown;
}

}  // namespace catalog
