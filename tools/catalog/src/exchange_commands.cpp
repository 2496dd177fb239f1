/*
 * Carries out three commands: making a data file from a count and a seed, writing data files out
 * as CSV or into an SQLite database, and reading either back in. Outside the --sqlite route, a run
 * function parses its arguments, finds the layout of the kind, and hands a lambda to a shared
 * helper that gives it either standard output or an atomically replaced file. With --sqlite,
 * export and import work on a whole directory and skip that helper. Wrong arguments leave as
 * UsageError for the caller, while import turns a refusal of its data into status 1 itself.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/csv_exchange.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/generate.hpp"
#include "catalog/options.hpp"
#include "catalog/shown_text.hpp"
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
    // An option that was not given stays nullopt, which is how the commands choose between their
    // routes.
    std::optional<std::string> output;
    std::optional<std::string> seed;
    std::optional<std::string> sqlite;
};

// One option table serves all three commands, so each run function decides for itself which
// options it heeds or refuses.
Parsed parse(Args args) {
    static constexpr OptionSpec specs[] = {
        {"-o", 1}, {"--output", 1, "-o"}, {"--seed", 1}, {"--sqlite", 1}};
    const ParsedOptions options = parse_options(args, specs);
    Parsed parsed;
    parsed.positional = options.operands;
    // The text is copied because `options` ends with this function.
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
        if (auto text = options.value(name)) return std::string(*text);
        return std::nullopt;
    };
    parsed.output = value("-o");
    parsed.seed = value("--seed");
    parsed.sqlite = value("--sqlite");
    return parsed;
}

// Only the last path component is looked up, so disk/NAME finds the same layout as NAME. An
// unknown name throws, so callers need no null check.
const FileLayout& layout_of(std::string_view kind) {
    const FileLayout* layout = find_layout(std::filesystem::path(kind).filename().string());
    if (layout == nullptr) throw UsageError("unknown data file kind '" + shown_excerpt(kind) + "'");
    return *layout;
}

/// Whether "-o" names standard output: not given, or "-".
bool to_standard_output(const std::optional<std::string>& path) {
    return !path || *path == "-";
}

/// Refuses an output path (-o, export's --sqlite) that holds anything but a
/// regular file: the output is a new file or replaces one, never a device,
/// a FIFO, a directory or a link (which would be replaced, not followed).
void check_output_path(const std::string& path) {
    // lstat describes a link itself, where stat would describe its target; a link to a regular
    // file is thus still refused.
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
    // The check comes before the buffer is made, so a refused path is left untouched.
    check_output_path(*path);
    file_io::AtomicFileBuffer buffer{std::filesystem::path(*path)};
    std::ostream file(&buffer);
    write(file);
    // Flushing must precede the test of the stream, or a failure on the last buffered bytes would
    // go unseen.
    file.flush();
    if (!file && !buffer.error()) throw std::runtime_error("cannot write " + shown_excerpt(*path, 200));
    // Reached only when `write` returned normally: an exception such as ImportRefused skips this
    // step, and the old file stays.
    buffer.finish();
}

}  // namespace

int run_generate(Args args, std::ostream& out, std::ostream&) {
    Parsed parsed = parse(args);
    if (parsed.positional.size() != 2) throw UsageError("expected KIND and COUNT");
    const FileLayout& layout = layout_of(parsed.positional[0]);
    long long count = 0;
    try {
        // stoll throws both for text that is no number and for one too large for long long; either
        // way the user gets the same usage error.
        count = std::stoll(std::string(parsed.positional[1]));
    } catch (const std::exception&) {
        throw UsageError("COUNT must be a whole number");
    }
    if (count < 0) throw UsageError("COUNT must not be negative");
    // Without --seed the seed is 1, so repeated runs hand the generator the same seed.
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
        // The database does not pass through with_output, so its path has to be checked here.
        check_output_path(*parsed.sqlite);
        export_sqlite(directory, *parsed.sqlite, err);
        return 0;
    }
    if (parsed.positional.size() != 1) throw UsageError("expected one data file");
    std::filesystem::path file(parsed.positional[0]);
    const FileLayout& layout = layout_of(file.filename().string());
    // The exporter takes a directory and a layout, not a path: disk/NAME gives "disk", and a bare
    // NAME, whose parent path is empty, gives ".".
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
        // Problems found in the database's data are listed on the error stream and end in status
        // 1; other exceptions pass through to the caller.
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
    // The CSV is read as it is written out: one row at a time, from a
    // regular file or standard input.
    std::ifstream file;
    // Standard input stays the source when CSV is left out or is "-".
    std::istream* in = &std::cin;
    std::string name = "<stdin>";
    if (parsed.positional.size() == 2 && parsed.positional[1] != "-") {
        name = std::string(parsed.positional[1]);
        const std::string shown = shown_excerpt(name, 200);
        std::error_code error;
        // Unlike the output check, this follows links, so a link to a regular file can be read. A
        // missing file passes the test and is reported when the open below fails.
        const auto status = std::filesystem::status(name, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            throw std::runtime_error(shown + " is not a regular file; import reads CSV from a regular file or standard input");
        file.open(name, std::ios::binary);
        if (!file) throw std::runtime_error("cannot read " + shown);
        in = &file;
    }
    // The file written over is locked as an edit locks it: an edit running
    // meanwhile is not lost, nor is this import.
    std::optional<file_io::FileLock> lock;
    // Only an existing output file is locked; standard output and a new file need no lock. `lock`
    // belongs to the whole function, so it is still held while with_output replaces the file.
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
    try {
        with_output(parsed.output, out, [&](std::ostream& stream) {
            // Bytes bound for a file or pipe go straight to the stream. For a terminal they are
            // first gathered in memory, so a refused import throws before any of them is shown.
            if (!shown_on_terminal(stream)) {
                import_csv(layout, *in, stream, name);
                return;
            }
            // A terminal sees the bytes escaped.
            std::ostringstream bytes;
            import_csv(layout, *in, bytes, name);
            stream << shown_lines(bytes.str());
        });
    } catch (const ImportRefused& refused) {
        print_problems(refused.problems, err);
        return 1;
    }
    return 0;
}

}  // namespace catalog
