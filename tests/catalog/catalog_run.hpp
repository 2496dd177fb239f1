// Runs datalith-catalog's commands in the test process and keeps what they print.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/commands.hpp"

namespace catalog_test {

struct Output {
    int status = 0;
    std::string out;
    std::string err;
};

/// Runs the command `name` with `args` as main would (usage errors included).
inline Output run_command(std::string_view name, std::vector<std::string> args) {
    std::vector<std::string_view> views(args.begin(), args.end());
    for (const auto& command : catalog::commands()) {
        if (command.name != name) continue;
        std::ostringstream out;
        std::ostringstream err;
        Output output;
        try {
            output.status = command.run(views, out, err);
        } catch (const catalog::UsageError& error) {
            output.status = 2;
            err << error.what();
        }
        output.out = out.str();
        output.err = err.str();
        return output;
    }
    return {127, "", "no such command"};
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace catalog_test
