/*
 * Runs the check subcommand. Each operand, a directory or a single data file, yields its own list
 * of problems; the lists are joined in operand order and printed once at the end, so a throw on a
 * later operand leaves the earlier problems unprinted.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/diskette_check.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/options.hpp"
#include "catalog/shown_text.hpp"

namespace catalog {

namespace {

/// The problems of one data file on its own, read in place.
std::vector<Problem> check_one_file(const std::string& path) {
    const std::filesystem::path file(path);
    const FileLayout* layout = find_layout(file.filename().string());
    if (layout == nullptr)
        throw UsageError(shown_text(path) + " is neither a directory nor a data file of the guides");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw std::runtime_error(shown_text(path) + ": not a readable regular file");
    // A bare name such as DATA1 has an empty parent path, so "." takes its place.
    return check_data_file(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), layout->name);
}

}  // namespace

int run_check(Args args, std::ostream&, std::ostream& err) {
    static constexpr OptionSpec specs[] = {{"--verbose", 0}};
    const ParsedOptions options = parse_options(args, specs);
    std::vector<std::string_view> operands = options.operands;
    if (operands.empty()) operands.emplace_back(".");
    std::vector<Problem> problems;
    for (std::string_view operand : operands) {
        const std::string path(operand);
        // A path that does not exist is no directory either, so it reaches check_one_file, which
        // throws.
        std::vector<Problem> found = std::filesystem::is_directory(path) ? check_diskette(path) : check_one_file(path);
        problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    print_problems(problems, err, options.has("--verbose"));
    // Warnings alone give 0, and a problem that follows from another does not count by itself.
    return std::ranges::any_of(problems, [](const Problem& p) { return p.error && !p.follows; }) ? 1 : 0;
}

}  // namespace catalog
