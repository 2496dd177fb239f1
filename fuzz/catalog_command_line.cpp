// The catalogue tool's command line in a sandbox directory: up to four
// commands of the fuzzer's choice, each with the fuzzer's arguments, over a
// small diskette (with a CSV export and an SQLite export beside it) that is
// laid out afresh for every input. Paths stay inside the sandbox: an
// argument with a slash or a leading ".." is not run. Whatever the
// commands do, their exit status is 0, 1 or 2; no byte of a file reaches
// standard error raw (nor standard output, for the commands that show
// rather than write files); every file the sandbox holds stays a regular
// file and no temporary file of the atomic writer is left behind.
//
// The commands run with the sandbox as the current directory, which is put
// back after them: give the fuzzer absolute paths (corpus, artifacts), as
// fuzz/run does, so that a finding inside a command is written where asked.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/commands.hpp"
#include "file_io/atomic_file.hpp"
#include "fuzz_input.hpp"

namespace {

namespace fs = std::filesystem;

/// A FET and DYNAVOLT diskette with a few devices of each guide.
const std::map<std::string, std::string>& diskette_files() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> made = {
            {"DATAMP",
             "2\r\n\"2N4416\",5,-0.1,6,4500,15,2,32,1.15\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n\x1a"},
            {"CHECK", "2\r\n\"2N4416\",\"2SK19\"\r\n\"2N4416\",\"2SK49\"\r\n\x1a"},
            {"DATA1", "1\r\n\"DVT8N06\",2,60,40,8,0.3,2,10,0.85\r\n\x1a"},
            {"DATA8", "1\r\n\"DVQ1060N\",20,60,1,0.8,0,0,8,4,2.4\r\n\x1a"},
            {"XREF", "1\r\n\"XPF111\",\"DVT8N06\"\r\n\x1a"},
        };
        for (const char* name : {"DATSWT", "DATCR", "DATDD", "DATDMP", "DATOMX", "DATVCR", "DATA2", "DATA3",
                                 "DATA4", "DATA5", "DATA6", "DATA7"})
            made[name] = "0\r\n\x1a";
        std::string picture("\xFD\x00\xB8\x00\x00\x00\x40", 7);
        picture.resize(7 + 16384, '\x55');
        made["SCRN1"] = picture;
        return made;
    }();
    return files;
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Run {
    int status = 0;
    std::string out;
    std::string err;
};

/// Runs a command as the tool's main does, failures reported.
Run run(const catalog::Command& command, const std::vector<std::string>& args) {
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    Run result;
    result.status = catalog::run_reporting(command, views, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

/// The directory the fuzzer was started in.
const fs::path& start_directory() {
    static const fs::path dir = fs::current_path();
    return dir;
}

[[noreturn]] void finding(const std::string& what, const std::vector<std::string>& args) {
    if (::chdir(start_directory().c_str()) != 0) std::perror("chdir");
    std::string line;
    for (const auto& arg : args) line += " [" + arg + "]";
    std::fprintf(stderr, "catalogue command line: %s:%s\n", what.c_str(), line.c_str());
    std::abort();
}

/// A control byte other than a line feed (and, in rows, a tab or the CR of
/// a CSV line end): a byte that reached the text raw.
bool holds_raw_byte(const std::string& text, bool rows) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool allowed = c == '\n' || (rows && (c == '\r' || c == '\t'));
        if ((byte < 0x20 && !allowed) || byte == 0x7F) return true;
    }
    return false;
}

/// The sandbox with its files laid out afresh.
const fs::path& sandbox() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "datalith-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

/// The files every input starts with: the diskette, its CSV export of
/// DATAMP and its SQLite export.
const std::map<std::string, std::string>& starting_files() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> all = diskette_files();
        for (const auto& [name, bytes] : all) write_file(sandbox() / name, bytes);
        for (const auto& command : catalog::commands()) {
            if (command.name != "export") continue;
            all["in.csv"] = run(command, {"DATAMP"}).out;
            if (run(command, {".", "--sqlite", "d.db"}).status != 0) std::abort();
            all["d.db"] = read_file(sandbox() / "d.db");
        }
        return all;
    }();
    return files;
}

void lay_out_sandbox() {
    for (const auto& entry : fs::directory_iterator(sandbox())) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : starting_files()) write_file(sandbox() / name, bytes);
}

/// Commands whose standard output is a file's bytes (to a non-terminal).
bool writes_file_bytes(std::string_view command) {
    return command == "export" || command == "import" || command == "generate";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing is read from the fuzzer's terminal: import without a CSV
    // reads an empty standard input.
    if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
    (void)start_directory();
    if (::chdir(sandbox().c_str()) != 0) std::abort();
    (void)starting_files();
    if (::chdir(start_directory().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Commands separated by 0xFF; in each, the first byte chooses the
    // command and NUL separates its arguments.
    std::vector<std::pair<const catalog::Command*, std::vector<std::string>>> script;
    const auto commands = catalog::commands();
    std::size_t start = 0;
    while (start < bytes.size() && script.size() < 4) {
        std::size_t end = bytes.find('\xff', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string piece = bytes.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const catalog::Command* command =
            &commands[static_cast<unsigned char>(piece[0]) % commands.size()];
        std::vector<std::string> args;
        std::size_t from = 1;
        while (from <= piece.size() && piece.size() > 1) {
            std::size_t to = piece.find('\0', from);
            if (to == std::string::npos) to = piece.size();
            args.push_back(piece.substr(from, to - from));
            from = to + 1;
        }
        for (const auto& arg : args) {
            // The sandbox: no path leads out of it.
            if (arg.find('/') != std::string::npos || arg.starts_with("..")) return -1;
            // A synthetic file of more than a few thousand records is only slow.
            if (command->name == "generate" && arg.find_first_of("0123456789") != std::string::npos &&
                arg.size() > 4)
                return -1;
        }
        script.emplace_back(command, std::move(args));
    }
    if (::chdir(sandbox().c_str()) != 0) std::abort();
    lay_out_sandbox();
    for (const auto& [command, args] : script) {
        const Run result = run(*command, args);
        if (result.status < 0 || result.status > 2) finding("exit status " + std::to_string(result.status), args);
        if (holds_raw_byte(result.err, false)) finding(std::string(command->name) + " wrote a raw byte to standard error: " + result.err, args);
        if (!writes_file_bytes(command->name) && holds_raw_byte(result.out, true))
            finding(std::string(command->name) + " wrote a raw byte to standard output", args);
        for (const auto& entry : fs::directory_iterator(sandbox())) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file()) finding(name + " is no longer a regular file", args);
            for (const auto& [kept, ignored] : starting_files()) {
                if (file_io::is_temporary_name(name, kept)) finding("temporary file " + name + " left", args);
            }
        }
    }
    if (::chdir(start_directory().c_str()) != 0) std::abort();
    return 0;
}
