// The command line of a program of the data book. The programs take no
// arguments; they answer --help and --version without drawing anything, and
// any other argument is a usage error.
#pragma once

#include <optional>
#include <string_view>

namespace dos {

/// The version of the data book, as every program reports it.
[[nodiscard]] std::string_view datalith_version();

/// Looks at the arguments before the terminal is touched. nullopt: there are
/// none, the program runs. Otherwise the exit status: 0 after the help text
/// or the version on standard output, 2 after a usage error on standard error.
[[nodiscard]] std::optional<int> answer_arguments(std::string_view program_name, std::string_view summary,
                                                  int argc, const char* const* argv);

}  // namespace dos
