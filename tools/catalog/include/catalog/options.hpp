// The command line of a subcommand, read as getopt_long reads one: long
// options as "--name value" or "--name=value", options and operands in any
// order, "--" ending the options. One reader for every subcommand.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/commands.hpp"

namespace catalog {

/// An option a subcommand takes: its name ("--format", or a short one as
/// "-o") and how many values follow it (a first one may be joined to a
/// long name with '=').
struct OptionSpec {
    std::string_view name;
    int values = 0;
    std::string_view same_as = {};  ///< the option this one is another name of ("-o" for "--output")
};

struct GivenOption {
    std::string_view name;
    std::vector<std::string_view> values;
};

class ParsedOptions {
public:
    /// The operands, in order.
    std::vector<std::string_view> operands;
    /// The options, in the order given.
    std::vector<GivenOption> given;

    [[nodiscard]] bool has(std::string_view name) const;
    /// The value of the option's last occurrence; nullopt when not given.
    [[nodiscard]] std::optional<std::string_view> value(std::string_view name) const;
};

/// Reads `args` by `specs`. Throws UsageError for an unknown option, a
/// missing value or a value joined to an option that takes none. "-" alone
/// is an operand, and so is everything after "--". A short option's value
/// may be joined to it ("-oFILE").
[[nodiscard]] ParsedOptions parse_options(Args args, std::span<const OptionSpec> specs);

}  // namespace catalog
