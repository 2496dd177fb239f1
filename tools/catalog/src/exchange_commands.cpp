#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/csv_exchange.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/generate.hpp"
#include "catalog/sqlite_exchange.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/standard_output.hpp"
#include "file_io/atomic_file.hpp"
#include "file_io/file_lock.hpp"
#include "file_io/regular_file.hpp"

namespace catalog {

namespace {

/// Positional arguments and the value of "-o".
struct Parsed {
    std::vector<std::string_view> positional;
    std::optional<std::string> output;
    std::optional<std::string> seed;
    std::optional<std::string> sqlite;
};

Parsed parse(Args args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--seed" || args[i] == "--sqlite") {
            if (i + 1 >= args.size()) throw UsageError(std::string(args[i]) + " needs a value");
            auto& target = args[i] == "-o"       ? parsed.output
                           : args[i] == "--seed" ? parsed.seed
                                                 : parsed.sqlite;
            target = std::string(args[i + 1]);
            ++i;
        } else if (args[i].starts_with("-") && args[i] != "-") {
            throw UsageError("unknown option " + shown_excerpt(args[i]));
        } else {
            parsed.positional.push_back(args[i]);
        }
    }
    return parsed;
}

const FileLayout& layout_of(std::string_view kind) {
    const FileLayout* layout = find_layout(std::filesystem::path(kind).filename().string());
    if (layout == nullptr) throw UsageError("unknown data file kind '" + shown_excerpt(kind) + "'");
    return *layout;
}

/// The largest CSV import reads, from a file or standard input: far beyond
/// any data file, and a bound on what a device or an endless pipe costs.
constexpr std::size_t csv_limit = std::size_t{256} << 20;

/// Whether "-o" names standard output: not given, or "-".
bool to_standard_output(const std::optional<std::string>& path) {
    return !path || *path == "-";
}

/// Refuses an output path (-o, export's --sqlite) that holds anything but a
/// regular file: the output is a new file or replaces one, never a device,
/// a FIFO, a directory or a link (which would be replaced, not followed).
void check_output_path(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;  // missing: made new
    if (S_ISREG(st.st_mode)) return;
    const char* what = S_ISLNK(st.st_mode)   ? "a symbolic link"
                       : S_ISDIR(st.st_mode) ? "a directory"
                                             : "not a regular file";
    throw std::runtime_error(shown_excerpt(path, 200) + " is " + what +
                             "; -o writes only a new file or over a regular file");
}

/// Runs `write` on the output file or on standard output. The file is
/// written whole and atomically: a failure leaves the old file as it was.
template <typename Write>
void with_output(const std::optional<std::string>& path, std::ostream& out, Write write) {
    if (to_standard_output(path)) {
        write(out);
        return;
    }
    check_output_path(*path);
    file_io::AtomicFileBuffer buffer{std::filesystem::path(*path)};
    std::ostream file(&buffer);
    write(file);
    file.flush();
    if (!file && !buffer.error()) throw std::runtime_error("cannot write " + shown_excerpt(*path, 200));
    buffer.finish();
}

/// The CSV to import: the named regular file, or standard input for none
/// or "-"; at most csv_limit bytes.
std::string read_csv_input(const std::optional<std::string>& name) {
    std::string bytes;
    char chunk[1 << 16];
    if (!name || *name == "-") {
        while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
            bytes.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
            if (bytes.size() > csv_limit)
                throw std::runtime_error("standard input holds more than import reads (" +
                                         std::to_string(csv_limit >> 20) + " MiB)");
        }
        return bytes;
    }
    const std::string shown = shown_excerpt(*name, 200);
    const file_io::OpenedFile file = file_io::open_regular_file(*name);
    if (!file.regular) throw std::runtime_error(shown + " is not a regular file; import reads CSV from a regular file or standard input");
    if (file.fd < 0) throw std::runtime_error("cannot read " + shown + ": " + std::strerror(file.error));
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(file.fd);
            throw std::runtime_error("cannot read " + shown + ": " + std::strerror(error));
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > csv_limit) {
            ::close(file.fd);
            throw std::runtime_error(shown + " is larger than import reads (" + std::to_string(csv_limit >> 20) +
                                     " MiB)");
        }
    }
    ::close(file.fd);
    return bytes;
}

}  // namespace

int run_generate(Args args, std::ostream& out, std::ostream&) {
    Parsed parsed = parse(args);
    if (parsed.positional.size() != 2) throw UsageError("expected KIND and COUNT");
    const FileLayout& layout = layout_of(parsed.positional[0]);
    long long count = 0;
    try {
        count = std::stoll(std::string(parsed.positional[1]));
    } catch (const std::exception&) {
        throw UsageError("COUNT must be a whole number");
    }
    if (count < 0) throw UsageError("COUNT must not be negative");
    std::uint64_t seed = parsed.seed ? std::stoull(*parsed.seed) : 1;
    with_output(parsed.output, out,
                [&](std::ostream& stream) { generate_catalogue(layout, count, stream, seed); });
    return 0;
}

int run_export(Args args, std::ostream& out, std::ostream& err) {
    Parsed parsed = parse(args);
    if (parsed.sqlite) {
        if (parsed.positional.size() != 1 || parsed.output) throw UsageError("expected DIR --sqlite FILE.db");
        const std::filesystem::path directory{std::string(parsed.positional[0])};
        if (!std::filesystem::is_directory(directory))
            throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
        check_output_path(*parsed.sqlite);
        export_sqlite(directory, *parsed.sqlite, err);
        return 0;
    }
    if (parsed.positional.size() != 1) throw UsageError("expected one data file");
    std::filesystem::path file(parsed.positional[0]);
    const FileLayout& layout = layout_of(file.filename().string());
    std::filesystem::path directory =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    with_output(parsed.output, out, [&](std::ostream& stream) {
        export_csv(directory, layout, stream, shown_on_terminal(stream));
    });
    return 0;
}

int run_import(Args args, std::ostream& out, std::ostream& err) {
    Parsed parsed = parse(args);
    if (parsed.sqlite) {
        if (parsed.positional.size() != 1 || parsed.output) throw UsageError("expected DIR --sqlite FILE.db");
        const std::filesystem::path directory{std::string(parsed.positional[0])};
        if (!std::filesystem::is_directory(directory))
            throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
        try {
            import_sqlite(directory, *parsed.sqlite);
        } catch (const ImportRefused& refused) {
            print_problems(refused.problems, err);
            return 1;
        }
        return 0;
    }
    if (parsed.positional.empty() || parsed.positional.size() > 2) throw UsageError("expected KIND [CSV]");
    const FileLayout& layout = layout_of(parsed.positional[0]);
    std::optional<std::string> csv;
    if (parsed.positional.size() == 2) csv = std::string(parsed.positional[1]);
    std::string bytes;
    try {
        std::istringstream in(read_csv_input(csv));
        bytes = csv && *csv != "-" ? import_csv(layout, in, *csv) : import_csv(layout, in);
    } catch (const ImportRefused& refused) {
        print_problems(refused.problems, err);
        return 1;
    }
    // The file written over is locked as an edit locks it: an edit running
    // meanwhile is not lost, nor is this import.
    std::optional<file_io::FileLock> lock;
    if (!to_standard_output(parsed.output)) {
        check_output_path(*parsed.output);
        if (std::filesystem::exists(*parsed.output)) {
            lock = file_io::FileLock::take(*parsed.output, file_io::change_patience);
            if (!lock) {
                err << "datalith-catalog: " << shown_excerpt(*parsed.output, 200)
                    << ": another command is changing the file (it stayed locked); nothing written, try "
                       "again\n";
                return 1;
            }
        }
    }
    with_output(parsed.output, out, [&](std::ostream& stream) {
        if (shown_on_terminal(stream)) {
            stream << shown_lines(bytes);
        } else {
            stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    });
    return 0;
}

}  // namespace catalog
