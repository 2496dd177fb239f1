// list: every device of a diskette as rows, or the records of one file.
#include <filesystem>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/device_rows.hpp"

namespace catalog {

int run_list(Args args, std::ostream& out, std::ostream&) {
    const guide_common::GuideDescription* guide = nullptr;
    const FileLayout* file = nullptr;
    RowFormat format = RowFormat::tsv;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--guide" || args[i] == "--file" || args[i] == "--format") {
            if (i + 1 >= args.size()) throw UsageError(std::string(args[i]) + " needs a value");
            const std::string_view value = args[++i];
            if (args[i - 1] == "--guide") {
                guide = &guide_named(value);
            } else if (args[i - 1] == "--file") {
                file = find_layout(value);
                if (file == nullptr)
                    throw UsageError("--file takes a data file's name, not '" + shown_excerpt(value) + "'");
            } else {
                format = row_format(value);
            }
        } else if (args[i].starts_with("--")) {
            throw UsageError("unknown option " + shown_excerpt(args[i]));
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() > 1) throw UsageError("expected at most one DIR");
    const std::filesystem::path directory =
        positional.empty() ? "." : std::filesystem::path(std::string(positional[0]));
    if (!std::filesystem::is_directory(directory))
        throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
    if (guide != nullptr && file != nullptr && &guide_of(*file) != guide)
        throw UsageError("--file names a file of another guide");
    write_rows(diskette_rows(directory, guide, file), format, false, out);
    return 0;
}

}  // namespace catalog
