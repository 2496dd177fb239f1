// datalith-catalog: check, look up, search, export, import and generate the
// data files of a data diskette.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/commands.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/standard_output.hpp"
#include "datafile/parallel_scan.hpp"
#include "dos/block_scan_setting.hpp"
#include "dos/program_arguments.hpp"

namespace {

void print_usage(std::ostream& out) {
    out << "usage: datalith-catalog COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& command : catalog::commands()) {
        out << "  " << command.name;
        out << std::string(10 - std::min<std::size_t>(9, command.name.size()), ' ') << command.summary
            << '\n';
    }
    out << "\n'datalith-catalog COMMAND --help' (or -h) describes a command;\n'datalith-catalog --version' "
           "shows the version.\nEvery command exits with status 2 when its standard output cannot be\n"
           "written.\n";
}

int run(std::vector<std::string_view> args, std::ostream& out) {
    // "help COMMAND" is "COMMAND --help".
    if (args.size() == 2 && args[0] == "help") args = {args[1], "--help"};
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        print_usage(args.empty() ? std::cerr : out);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        out << "datalith-catalog (datalith) " << dos::datalith_version() << '\n';
        return 0;
    }
    for (const auto& command : catalog::commands()) {
        if (command.name != args[0]) continue;
        std::span<const std::string_view> rest(args.begin() + 1, args.end());
        for (auto arg : rest) {
            if (arg == "--") break;
            if (arg == "--help" || arg == "-h") {
                out << command.help;
                return 0;
            }
        }
        return catalog::run_reporting(command, rest, out, std::cerr);
    }
    std::cerr << "datalith-catalog: unknown command '" << catalog::shown_excerpt(args[0])
              << "'\nTry 'datalith-catalog --help'.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // For measurements: DATALITH_BLOCK_SCAN chooses the block scan of the
    // data-file reader among those this processor runs.
    dos::use_block_scan_from_environment();
    // DATALITH_SCAN_THREADS the threads of the part-number scan (1: in
    // sequence only).
    if (const char* threads = std::getenv("DATALITH_SCAN_THREADS")) {
        char* rest = nullptr;
        const unsigned long n = std::strtoul(threads, &rest, 10);
        if (rest != threads && *rest == '\0' && n >= 1 && n <= 64) {
            datafile::ParallelScan scan = datafile::parallel_scan_in_use();
            scan.threads = static_cast<unsigned>(n);
            datafile::use_parallel_scan(scan);
        }
    }
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Every write to standard output is checked: output that cannot be
    // written is a failure of the command, whatever it found.
    catalog::CheckedOutput output(STDOUT_FILENO);
    int status = 0;
    {
        std::ostream out(&output);
        status = run(args, out);
    }
    if (const std::string why = output.finish(); !why.empty()) {
        std::cerr << "datalith-catalog: writing standard output: " << why << '\n';
        return 2;
    }
    return status;
}
