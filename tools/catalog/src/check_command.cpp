#include <algorithm>
#include <filesystem>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/diskette_check.hpp"

namespace catalog {

int run_check(Args args, std::ostream&, std::ostream& err) {
    if (args.size() > 1) throw UsageError("expected at most one DIR");
    std::filesystem::path directory = args.empty() ? "." : std::filesystem::path(std::string(args[0]));
    if (!std::filesystem::is_directory(directory))
        throw UsageError(shown_excerpt(directory.string(), 200) + " is not a directory");
    auto problems = check_diskette(directory);
    print_problems(problems, err);
    return std::ranges::any_of(problems, [](const Problem& p) { return p.error; }) ? 1 : 0;
}

}  // namespace catalog
