// list: every device of a diskette as rows, or the records of one file.
#include <filesystem>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/device_rows.hpp"
#include "catalog/options.hpp"

namespace catalog {

int run_list(Args args, std::ostream& out, std::ostream&) {
    // Null for `guide` or `file` means that the option was not given and nothing is narrowed by
    // it.
    const guide_common::GuideDescription* guide = nullptr;
    const FileLayout* file = nullptr;
    RowFormat format = RowFormat::tsv;
    static constexpr OptionSpec specs[] = {{"--guide", 1}, {"--file", 1}, {"--format", 1}};
    const ParsedOptions options = parse_options(args, specs);
    for (const GivenOption& option : options.given) {
        const std::string_view value = option.values.front();
        if (option.name == "--guide") {
            guide = &guide_named(value);
        } else if (option.name == "--file") {
            file = find_layout(value);
            // An unknown name must be refused here, since a null `file` would otherwise read as no
            // --file at all and list every record.
            if (file == nullptr)
                throw UsageError("--file takes a data file's name, not '" + shown_excerpt(value) + "'");
        } else {
            // The table holds three options, so what is left here is --format.
            format = row_format(value);
        }
    }
    const std::vector<std::string_view>& positional = options.operands;
    if (positional.size() > 1) throw UsageError("expected at most one DIR");
    const std::filesystem::path directory =
        positional.empty() ? "." : std::filesystem::path(std::string(positional[0]));
    if (!std::filesystem::is_directory(directory))
        throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
    // Guides are compared by address, which relies on guide_named and guide_of referring to the
    // same description object. Either option alone is accepted; only a contradicting pair is
    // refused.
    if (guide != nullptr && file != nullptr && &guide_of(*file) != guide)
        throw UsageError("--file names a file of another guide");
    list_diskette_rows(directory, guide, file, format, out);
    return 0;
}

}  // namespace catalog
