// manual_page: writes a manual page from its template, filling in the facts
// that the programs' own --help texts hold, so that both say the same:
//   @VERSION@            the data book's version
//   @DATALITH_SYNOPSIS@  the launcher's usage lines
//   @DATALITH_OPTIONS@   the launcher's options, each with its paragraph
//   @CATALOG_COMMANDS@   every command of datalith-catalog with its help
//   manual_page TEMPLATE OUTPUT
#include <exception>
#include <fstream>
#include <stdexcept>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/commands.hpp"
#include "file_io/atomic_file.hpp"
#include "launcher/options.hpp"
#include "dos/program_arguments.hpp"

namespace {

// Plain text as roff: backslashes and minus signs escaped, a line that
// would start with a control character guarded.
std::string roff_text(std::string_view line) {
    std::string out;
    if (line.starts_with('.') || line.starts_with('\'')) out += "\\&";
    for (char c : line) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A help text as roff: its blocks (separated by empty lines) become filled
// paragraphs, except a block of usage lines or of indented lines, which is
// kept line for line.
std::string roff_help(std::string_view text) {
    std::string out;
    std::vector<std::string_view> block;
    auto flush = [&] {
        if (block.empty()) return;
        bool verbatim = block.front().starts_with("usage: ");
        for (std::size_t i = 1; i < block.size(); ++i) verbatim = verbatim || block[i].starts_with(' ');
        out += verbatim ? ".PP\n.nf\n" : ".PP\n";
        for (std::string_view line : block) {
            if (line.starts_with("usage: ")) line.remove_prefix(7);
            if (verbatim && line.starts_with("       ")) line.remove_prefix(7);
            out += roff_text(line) + '\n';
        }
        if (verbatim) out += ".fi\n";
        block.clear();
    };
    for (std::string_view line : lines_of(text)) {
        if (line.empty()) {
            flush();
        } else {
            block.push_back(line);
        }
    }
    flush();
    return out;
}

std::string launcher_synopsis() {
    std::string out = ".nf\n";
    const std::string usage = launcher::usage_text();
    for (std::string_view line : lines_of(usage)) {
        if (line.empty()) break;
        if (line.starts_with("usage: ")) line.remove_prefix(7);
        while (line.starts_with(' ')) line.remove_prefix(1);
        out += roff_text(line) + '\n';
    }
    return out + ".fi\n";
}

std::string launcher_options() {
    std::string out;
    for (const auto& option : launcher::option_help()) {
        out += ".TP\n.B " + roff_text(option.name);
        if (!option.argument.empty()) out += " \" \\fI" + roff_text(option.argument) + "\\fR\"";
        out += '\n' + roff_text(option.text) + '\n';
    }
    return out;
}

std::string catalog_commands() {
    std::string out;
    for (const auto& command : catalog::commands()) {
        out += ".SS " + roff_text(command.name) + " \\(em " + roff_text(command.summary) + '\n';
        out += roff_help(command.help);
    }
    return out;
}

void replace_all(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// A placeholder stands on a line of its own, except @VERSION@.
void replace_line(std::string& text, std::string_view placeholder, const std::string& value) {
    replace_all(text, std::string(placeholder) + '\n', value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manual_page TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream read;
        read << in.rdbuf();
        std::string page = read.str();
        replace_all(page, "@VERSION@", std::string(dos::datalith_version()));
        replace_line(page, "@DATALITH_SYNOPSIS@", launcher_synopsis());
        replace_line(page, "@DATALITH_OPTIONS@", launcher_options());
        replace_line(page, "@CATALOG_COMMANDS@", catalog_commands());
        for (std::string_view left : {"@DATALITH_SYNOPSIS@", "@DATALITH_OPTIONS@", "@CATALOG_COMMANDS@"}) {
            if (page.find(left) != std::string::npos) {
                throw std::runtime_error(std::string(left) + " does not stand on a line of its own");
            }
        }
        file_io::write_file_atomically(argv[2], page);
    } catch (const std::exception& error) {
        std::cerr << "manual_page: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
