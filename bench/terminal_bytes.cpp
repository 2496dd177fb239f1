// Bytes the FET guide writes to a terminal: its first FET MENU, one SPACE on
// it, and a 12-row amplifier result table, measured on a pseudo-terminal.
//   terminal_bytes BIN_DIR DISKETTE_DIR
// Prints name=bytes lines for bench/run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
namespace keys = test_support::keys;

bool step(PtyProgram& program, std::string_view typed, std::string_view shown) {
    program.type(typed);
    if (!program.wait_for_text(shown)) {
        std::cerr << "terminal_bytes: \"" << shown << "\" did not appear\n" << program.screen_text();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: terminal_bytes BIN_DIR DISKETTE_DIR\n";
        return 2;
    }
    const fs::path bin = fs::absolute(argv[1]);
    fs::path work = fs::temp_directory_path() / ("datalith-bytes-" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::copy(argv[2], work, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(work / "config.zvk", std::ios::binary) << "-1 \r\n\x1a";

    int status = 1;
    {
        PtyProgram guide(bin / "fet_guide", {.env = {{"COLORTERM", "truecolor"}}, .working_directory = work});
        if (guide.wait_for_text("F E T   M E N U")) {
            guide.settle();
            const std::size_t menu = guide.output().size();
            guide.type(keys::space);
            guide.settle();
            const std::size_t space = guide.output().size() - menu;
            // LOOK UP BY CHARACTERISTICS, AMPLIFIER, the gate current first with
            // no MAXIMUM, noise second with no limits, any package: more than
            // 12 devices pass, so the table has 12 rows.
            bool ok = step(guide, keys::enter, "fits your needs.") && step(guide, keys::enter, "HIGHEST") &&
                      step(guide, keys::enter, "MAXIMUM") && step(guide, keys::enter, "SECOND") &&
                      step(guide, keys::enter, "UPPER limit for Noise") &&
                      step(guide, "\r\r", "package code");
            if (ok) {
                guide.settle();
                const std::size_t before = guide.output().size();
                ok = step(guide, keys::enter, "Type any key to return to FET menu.");
                guide.settle();
                if (ok) {
                    std::cout << "first_fet_menu=" << menu << '\n'
                              << "space_on_menu=" << space << '\n'
                              << "amplifier_table_12_rows=" << guide.output().size() - before << '\n';
                    status = 0;
                }
            }
        } else {
            std::cerr << "terminal_bytes: the FET MENU did not appear\n" << guide.screen_text();
        }
    }
    fs::remove_all(work);
    return status;
}
