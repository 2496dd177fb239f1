// diff: the devices and cross-reference entries of two diskettes compared.
#include <filesystem>
#include <stdexcept>

#include "catalog/commands.hpp"
#include "catalog/options.hpp"
#include "catalog/file_records.hpp"
#include "catalog/record_diff.hpp"
#include "catalog/shown_text.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

// Returns 0 when the diskettes agree, 1 when they differ and 2 when reading or comparing fails.
// Wrong operands throw UsageError before the try block, so they reach the caller instead of
// becoming a 2.
int run_diff(Args args, std::ostream& out, std::ostream& err) {
    const ParsedOptions options = parse_options(args, {});
    const std::vector<std::string_view>& operands = options.operands;
    if (operands.size() != 2) throw UsageError("expected DIR1 DIR2");
    const std::filesystem::path first{std::string(operands[0])};
    const std::filesystem::path second{std::string(operands[1])};
    for (const auto& directory : {first, second}) {
        if (!std::filesystem::is_directory(directory))
            throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
    }
    bool differs = false;
    try {
        for (const FileLayout& layout : file_layouts()) {
            const bool in_first = dos::resolve_dos_name(first, layout.name).has_value();
            const bool in_second = dos::resolve_dos_name(second, layout.name).has_value();
            // A file that neither diskette has is no difference.
            if (!in_first && !in_second) continue;
            const std::string label(layout.name);
            // With only one side to read there is nothing to compare, so the file is named and the
            // loop goes on.
            if (in_first != in_second) {
                out << label << ": only in " << shown_text((in_first ? first : second).string()) << '\n';
                differs = true;
                continue;
            }
            const FileRecords old = read_file_records(first, layout);
            const FileRecords now = read_file_records(second, layout);
            // The call stands before the ||, so each file's differences are written even after an
            // earlier one differed.
            differs = write_record_diff(layout, label, old.records, now.records, out) || differs;
        }
    } catch (const std::runtime_error& error) {
        // Differences already written to out stay there.
        err << "datalith-catalog diff: " << error.what() << '\n';
        return 2;
    }
    return differs ? 1 : 0;
}

}  // namespace catalog
