// Standard output as the tool writes it: every write checked, the first
// failure kept with its reason (a full disk, a closed descriptor), so that
// main can report it and exit 2 instead of claiming success; and whether
// the output goes to a terminal, where no byte of a data file may go raw.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace catalog {

class CheckedOutput final : public std::streambuf {
public:
    explicit CheckedOutput(int fd);

    /// Flushes what is buffered and closes the descriptor. The reason of the
    /// first failed write or of a failed close; "" when everything was
    /// written. A descriptor that was never open is no failure when nothing
    /// was to be written to it.
    [[nodiscard]] std::string finish();
    [[nodiscard]] bool terminal() const { return terminal_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    bool flush_buffer();

    int fd_;
    bool terminal_;
    int error_ = 0;
    bool wrote_ = false;
    std::array<char, 1 << 15> buffer_{};
};

/// Whether `out` is the tool's standard output and that is a terminal.
[[nodiscard]] bool shown_on_terminal(const std::ostream& out);

/// `bytes` for a terminal: line ends (LF, CR LF) kept, every other byte as
/// shown_text shows it.
[[nodiscard]] std::string shown_lines(std::string_view bytes);

}  // namespace catalog
