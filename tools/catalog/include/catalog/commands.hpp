// The subcommands of datalith-catalog.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

/// The tool's name, as its messages and the files it reads name it.
inline constexpr std::string_view tool_name = "datalith-catalog";

/// A command line that does not fit the command; main prints the help.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string_view summary;
    std::string help;
    std::function<int(Args args, std::ostream& out, std::ostream& err)> run;
};

[[nodiscard]] std::span<const Command> commands();

/// Runs the command as the tool's main does: its failures (exceptions)
/// written to `err` as messages, every control byte in them shown as \xHH,
/// whatever file name or value they quote. Returns the exit status: the
/// command's, or 2 for a wrong command line (a line pointing to the help
/// follows the message) and for a failure.
int run_reporting(const Command& command, Args args, std::ostream& out, std::ostream& err);

/// The search choices' parameter numbers with names, units and what
/// answers of 0 stand for, for search's help.
[[nodiscard]] std::string search_parameter_help();

int run_find(Args args, std::ostream& out, std::ostream& err);
int run_search(Args args, std::ostream& out, std::ostream& err);
int run_check(Args args, std::ostream& out, std::ostream& err);
int run_generate(Args args, std::ostream& out, std::ostream& err);
int run_export(Args args, std::ostream& out, std::ostream& err);
int run_import(Args args, std::ostream& out, std::ostream& err);
int run_list(Args args, std::ostream& out, std::ostream& err);
int run_diff(Args args, std::ostream& out, std::ostream& err);
int run_add(Args args, std::ostream& out, std::ostream& err);
int run_set(Args args, std::ostream& out, std::ostream& err);
int run_remove(Args args, std::ostream& out, std::ostream& err);

}  // namespace catalog
