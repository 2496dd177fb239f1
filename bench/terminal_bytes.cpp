// Bytes the FET guide writes to a terminal: its first FET MENU, one SPACE on
// it, and a 12-row amplifier result table, measured on a pseudo-terminal;
// the same menu drawn by a minimal curses program (bytes, and the time from
// starting the program to its whole first frame, in turns); and the title
// picture in each of its forms.
//   terminal_bytes BIN_DIR DISKETTE_DIR
// Prints name=value lines for bench/run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "terminal/graphics.hpp"
#include "terminal/renderer.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyOptions;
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

/// The first FET MENU, a SPACE on it and an amplifier table, in 24-bit colour.
bool guide_bytes(const fs::path& bin, const fs::path& work) {
    PtyProgram guide(bin / "fet_guide", {.env = {{"COLORTERM", "truecolor"}}, .working_directory = work});
    if (!guide.wait_for_text("F E T   M E N U")) {
        std::cerr << "terminal_bytes: the FET MENU did not appear\n" << guide.screen_text();
        return false;
    }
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
              step(guide, keys::enter, "UPPER limit for Noise") && step(guide, "\r\r", "package code");
    if (!ok) return false;
    guide.settle();
    const std::size_t before = guide.output().size();
    if (!step(guide, keys::enter, "Type any key to return to FET menu.")) return false;
    guide.settle();
    std::cout << "first_fet_menu=" << menu << '\n'
              << "space_on_menu=" << space << '\n'
              << "amplifier_table_12_rows=" << guide.output().size() - before << '\n';
    return true;
}

/// A screen as the emulator shows it, cell by cell (character and palette
/// colours), with the cursor.
struct Dump {
    int rows = 0;
    int cols = 0;
    test_support::CursorView cursor;
    std::vector<test_support::TermCellView> cells;
};

Dump dump_of(const test_support::VirtualTerminal& term) {
    Dump dump{term.rows(), term.cols(), term.cursor(), {}};
    for (int row = 1; row <= term.rows(); ++row) {
        for (int col = 1; col <= term.cols(); ++col) dump.cells.push_back(term.cell(row, col));
    }
    return dump;
}

bool shows(const test_support::VirtualTerminal& term, const Dump& dump) {
    for (int row = 1; row <= dump.rows; ++row) {
        for (int col = 1; col <= dump.cols; ++col) {
            const auto& want = dump.cells[static_cast<std::size_t>((row - 1) * dump.cols + col - 1)];
            test_support::TermCellView got = term.cell(row, col);
            if (got.ch != want.ch || got.fg.index != want.fg.index || got.bg.index != want.bg.index)
                return false;
        }
    }
    return true;
}

void write_dump(const fs::path& path, const Dump& dump) {
    std::ofstream out(path);
    out << dump.rows << ' ' << dump.cols << ' ' << dump.cursor.row - 1 << ' ' << dump.cursor.col - 1 << ' '
        << (dump.cursor.visible ? 1 : 0) << '\n';
    for (const auto& cell : dump.cells) {
        out << static_cast<unsigned long>(cell.ch) << ' ' << cell.fg.index << ' ' << cell.bg.index << ' '
            << (cell.blink ? 1 : 0) << '\n';
    }
}

/// Milliseconds from starting the program to its whole first frame.
double first_frame_ms(const fs::path& program, const PtyOptions& options, const Dump& dump) {
    auto start = std::chrono::steady_clock::now();
    PtyProgram run(program, options);
    if (!run.wait_until([&] { return shows(run.terminal(), dump); })) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The FET MENU in the 256-colour palette, from the guide and from curses.
bool against_curses(const fs::path& bin, const fs::path& work) {
    PtyOptions guide_options{.env = {{"TERM", "xterm-256color"}}, .working_directory = work};
    Dump dump;
    {
        PtyProgram guide(bin / "fet_guide", guide_options);
        if (!guide.wait_for_text("F E T   M E N U")) return false;
        guide.settle();
        dump = dump_of(guide.terminal());
        std::cout << "first_fet_menu_256=" << guide.output().size() << '\n';
    }
    const fs::path curses = bin / "curses_menu";
    if (!fs::exists(curses)) return true;
    const fs::path dump_file = work / "menu.cells";
    write_dump(dump_file, dump);
    PtyOptions curses_options{.env = {{"TERM", "xterm-256color"}}, .args = {dump_file.string()}};
    {
        PtyProgram reference(curses, curses_options);
        if (!reference.wait_until([&] { return shows(reference.terminal(), dump); })) {
            std::cerr << "terminal_bytes: curses did not draw the menu\n" << reference.screen_text();
            return false;
        }
        reference.settle();
        std::cout << "curses_fet_menu=" << reference.output().size() << '\n';
    }
    std::vector<double> guide_ms;
    std::vector<double> curses_ms;
    for (int round = 0; round < 21; ++round) {
        guide_ms.push_back(first_frame_ms(bin / "fet_guide", guide_options, dump));
        curses_ms.push_back(first_frame_ms(curses, curses_options, dump));
    }
    std::cout << "first_frame_ms_fet_guide=" << median(guide_ms) << '\n'
              << "first_frame_ms_curses=" << median(curses_ms) << '\n';
    return true;
}

/// The title picture (the diskette's SCRN1: a 7-byte header, then the video
/// memory) at 80 x 25 in 24-bit colour, in each of its forms.
bool picture_bytes(const fs::path& diskette) {
    std::ifstream in(diskette / "SCRN1", std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 7) return false;
    std::array<std::uint8_t, console::video_memory_size> memory{};
    std::copy_n(file.begin() + 7, std::min(memory.size(), file.size() - 7), memory.begin());
    terminal::TerminalCapabilities caps;
    caps.colour_mode = terminal::ColourMode::truecolor;
    caps.back_colour_erase = true;
    caps.erase_characters = true;
    caps.repeat_character = true;  // as xterm's terminfo has it
    struct Form {
        const char* name;
        terminal::PictureMode mode;
        bool half_blocks;
    };
    for (const Form& form : {Form{"quadrants", terminal::PictureMode::blocks, false},
                             Form{"half_blocks", terminal::PictureMode::blocks, true},
                             Form{"shades", terminal::PictureMode::shades, false},
                             Form{"sixel", terminal::PictureMode::sixel, false},
                             Form{"kitty", terminal::PictureMode::kitty, false}}) {
        terminal::Renderer renderer(caps);
        std::string bytes = renderer.render(
            terminal::graphics::compose_graphics(memory, 25, 80, form.mode, form.half_blocks));
        std::cout << "title_picture_" << form.name << '=' << bytes.size() << '\n';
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
    const fs::path diskette = fs::absolute(argv[2]);
    fs::path work = fs::temp_directory_path() / ("datalith-bytes-" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::copy(diskette, work, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(work / "config.zvk", std::ios::binary) << "-1 \r\n\x1a";

    bool ok = guide_bytes(bin, work) && against_curses(bin, work) && picture_bytes(diskette);
    fs::remove_all(work);
    return ok ? 0 : 1;
}
