/*
 * Sorts a command line into options and operands by a table of specs, then answers whether an
 * option was given and with what value. parse_options walks the arguments once and throws
 * UsageError at the first it cannot place. The operands are views of the arguments, whose text
 * must outlive the result.
 */
#include "catalog/options.hpp"

#include <string>

#include "catalog/shown_text.hpp"

namespace catalog {

bool ParsedOptions::has(std::string_view name) const {
    for (const GivenOption& option : given) {
        if (option.name == name) return true;
    }
    return false;
}

// The last occurrence that holds a value wins: "--format a --format b" gives b.
std::optional<std::string_view> ParsedOptions::value(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const GivenOption& option : given) {
        if (option.name == name && !option.values.empty()) found = option.values.front();
    }
    return found;
}

ParsedOptions parse_options(Args args, std::span<const OptionSpec> specs) {
    ParsedOptions parsed;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is an operand, but "-5" counts as an option unless "--" came before it.
        if (options_ended || arg == "-" || !arg.starts_with("-")) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> joined;
        if (arg.starts_with("--")) {
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                joined = arg.substr(equals + 1);
            }
        } else if (arg.size() > 2) {
            name = arg.substr(0, 2);
            joined = arg.substr(2);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : specs) {
            if (candidate.name == name) spec = &candidate;
        }
        if (spec == nullptr) throw UsageError("unknown option '" + shown_excerpt(name) + "'");
        // An alias is stored under its same_as name, so has and value must be asked for that name.
        GivenOption option{spec->same_as.empty() ? spec->name : spec->same_as, {}};
        if (joined) {
            if (spec->values == 0) throw UsageError("option '" + std::string(spec->name) + "' takes no value");
            option.values.push_back(*joined);
        }
        // Values are taken whatever they look like, so "--first 1 -20 0" accepts -20; a joined
        // value counts as the first.
        while (static_cast<int>(option.values.size()) < spec->values) {
            if (i + 1 >= args.size()) {
                throw UsageError("option '" + std::string(spec->name) + "' needs " +
                                 (spec->values == 1 ? std::string("a value") : std::to_string(spec->values) + " values"));
            }
            option.values.push_back(args[++i]);
        }
        parsed.given.push_back(std::move(option));
    }
    return parsed;
}

}  // namespace catalog
