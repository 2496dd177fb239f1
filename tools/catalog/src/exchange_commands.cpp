#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/csv_exchange.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/generate.hpp"
#include "catalog/sqlite_exchange.hpp"
#include "file_io/atomic_file.hpp"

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

/// Runs `write` on the output file or on standard output. The file is
/// written whole and atomically: a failure leaves the old file as it was.
template <typename Write>
void with_output(const std::optional<std::string>& path, std::ostream& out, Write write) {
    if (!path) {
        write(out);
        return;
    }
    file_io::AtomicFileBuffer buffer{std::filesystem::path(*path)};
    std::ostream file(&buffer);
    write(file);
    file.flush();
    if (!file && !buffer.error()) throw std::runtime_error("cannot write " + *path);
    buffer.finish();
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
        export_sqlite(directory, *parsed.sqlite, err);
        return 0;
    }
    if (parsed.positional.size() != 1) throw UsageError("expected one data file");
    std::filesystem::path file(parsed.positional[0]);
    const FileLayout& layout = layout_of(file.filename().string());
    std::filesystem::path directory =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    with_output(parsed.output, out, [&](std::ostream& stream) { export_csv(directory, layout, stream); });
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
    std::string bytes;
    try {
        if (parsed.positional.size() == 2 && parsed.positional[1] != "-") {
            const std::string csv(parsed.positional[1]);
            std::ifstream in{csv, std::ios::binary};
            if (!in) throw std::runtime_error("cannot read " + csv);
            bytes = import_csv(layout, in, csv);
        } else {
            bytes = import_csv(layout, std::cin);
        }
    } catch (const ImportRefused& refused) {
        print_problems(refused.problems, err);
        return 1;
    }
    with_output(parsed.output, out, [&](std::ostream& stream) {
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    return 0;
}

}  // namespace catalog
