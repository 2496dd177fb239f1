// The launcher's command line over any arguments (NUL separates them): the
// parser accepts or refuses with a usage error, nothing else; what it
// accepts is consistent, and the same options written out canonically
// parse to the same options again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/options.hpp"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "launcher options: %s\n", what);
    std::abort();
}

/// The command line that asks for exactly these options.
std::vector<std::string> written_out(const launcher::Options& options) {
    std::vector<std::string> args;
    switch (options.action) {
        case launcher::Action::reset:
            args.emplace_back("--reset");
            break;
        case launcher::Action::help:
            args.emplace_back("--help");
            break;
        case launcher::Action::version:
            args.emplace_back("--version");
            break;
        // Written as no option at all, so parsing must give run by default.
        case launcher::Action::run:
            break;
    }
    if (options.modern_keys) args.emplace_back("--modern-keys");
    // One argument with =, so the directory stays attached even when it begins with a dash or
    // holds spaces.
    if (options.diskette) args.push_back("--diskette=" + options.diskette->string());
    return args;
}

// Two missing diskettes are equal; a missing one differs from any given one.
bool same(const launcher::Options& a, const launcher::Options& b) {
    return a.action == b.action && a.diskette == b.diskette && a.modern_keys == b.modern_keys;
}

// The views point into strings, which the caller keeps alive through the call.
launcher::Options parse(const std::vector<std::string>& strings) {
    const std::vector<std::string_view> args(strings.begin(), strings.end());
    return launcher::parse_options(args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> strings;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // At most 32 arguments; bytes behind them are ignored. An empty piece between two NULs is an
    // argument, a NUL at the very end adds none: "a", NUL, NUL, "b" gives three arguments, "a",
    // NUL gives one.
    while (!rest.empty() && strings.size() < 32) {
        const std::size_t end = rest.find('\0');
        strings.emplace_back(rest.substr(0, end));
        // Without the test for npos, end + 1 would wrap to 0 and the last argument would be added
        // again until 32 were reached.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    launcher::Options options;
    try {
        options = parse(strings);
    } catch (const launcher::UsageError& error) {
        if (std::string_view(error.what()).empty()) finding("a usage error without a message");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        finding("an exception other than a usage error");
    }
    if (options.diskette && options.diskette->empty()) finding("an empty diskette directory accepted");
    if (options.action == launcher::Action::reset && options.diskette) finding("--reset with --diskette");
    launcher::Options again;
    try {
        // The options came out of a successful parse, so a refusal here means written_out and the
        // parser disagree about them.
        again = parse(written_out(options));
    } catch (const launcher::UsageError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        finding("the options written out are refused");
    }
    if (!same(options, again)) finding("the options written out parse differently");
    return 0;
}
