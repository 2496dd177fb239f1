// The terminal's description read through the terminfo library, as every
// curses program reads it: the same places (TERMINFO, ~/.terminfo,
// TERMINFO_DIRS, the system's directories and hashed databases), the
// extended capabilities, and the parameters worked out by tiparm.
//
// The library's header defines a macro for every capability's long name
// (cursor_address, acs_chars, ...), which are also names here: it is
// included at the end, behind the few calls that need it.
#include <cstdint>
#include <optional>
#include <string>

#include "terminal/terminal_caps.hpp"

namespace terminal {
namespace library {

/// Reads `term`'s entry into the library's current terminal; false when it
/// has none, with `printer` set for a hard-copy terminal, found but unable to draw.
bool load(const char* term, bool& printer);
/// Forgets the current terminal.
void unload();
/// The current entry's names.
const char* names();
/// A string capability; nullptr where the entry has none.
const char* string(const char* name);
/// A number capability; negative where the entry has none.
int number(const char* name);
/// A boolean capability.
bool flag(const char* name);
/// A string capability with its parameters; nullptr where the entry has none.
const char* with_parameters(const char* name, int first, int second);

}  // namespace library

namespace {

/// A capability's string without its padding (delays such as "$<5>"): the
/// terminal needs none at the speeds of today.
std::string without_padding(const char* s) {
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end != '\0' && *end != '>') ++end;
            if (*end == '>') {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string string_of(const char* name) {
    const char* value = library::string(name);
    return value ? without_padding(value) : std::string();
}

bool flag_of(const char* name) {
    return library::flag(name);
}

/// A capability with its parameters filled in; empty where the entry has none.
std::string with_parameters(const char* name, int first, int second = 0) {
    const char* value = library::with_parameters(name, first, second);
    return value ? without_padding(value) : std::string();
}

/// DECSCUSR styles: the PC's cursor blinks.
constexpr int blinking_block = 1;
constexpr int blinking_underline = 3;
/// A row below every terminal's last: cursor addressing stops there.
constexpr int far_row = 998;

TerminalDescription current_entry() {
    TerminalDescription entry;
    if (const char* names = library::names()) entry.names = names;
    entry.colours = library::number("colors");
    if (entry.colours < 0) entry.colours = -1;
    entry.direct_colour = flag_of("RGB") || flag_of("Tc") || entry.colours >= 0x1000000;
    entry.back_colour_erase = flag_of("bce");
    entry.cursor_address = library::string("cup") != nullptr;
    entry.ansi_cursor_address = with_parameters("cup", 4, 9) == "\x1b[5;10H";
    entry.erase_characters = library::string("ech") != nullptr;
    entry.repeat_character = library::string("rep") != nullptr;
    entry.acs_chars = string_of("acsc");
    entry.enter_acs = string_of("smacs");
    entry.exit_acs = string_of("rmacs");
    entry.enable_acs = string_of("enacs");
    entry.cursor_invisible = string_of("civis");
    entry.cursor_normal = string_of("cnorm");
    entry.enter_ca = string_of("smcup");
    entry.exit_ca = string_of("rmcup");
    entry.autowrap_off = string_of("rmam");
    entry.autowrap_on = string_of("smam");
    entry.attributes_off = string_of("sgr0");
    entry.bottom_left = with_parameters("cup", far_row, 0);
    entry.paste_on = string_of("BE");
    entry.paste_off = string_of("BD");
    entry.paste_start = string_of("PS");
    entry.paste_end = string_of("PE");
    entry.key_mouse = string_of("kmous");
    entry.mouse_modes = with_parameters("XM", 1);
    entry.cursor_line = with_parameters("Ss", blinking_underline);
    entry.cursor_block = with_parameters("Ss", blinking_block);
    entry.cursor_reset = string_of("Se");
    return entry;
}

}  // namespace

std::optional<TerminalDescription> read_terminfo(const std::string& term) {
    bool hard_copy = false;
    if (!library::load(term.c_str(), hard_copy)) {
        // Found, but with nothing to draw with: refused as having no cursor addressing.
        if (!hard_copy) return std::nullopt;
        TerminalDescription printer;
        printer.names = term;
        return printer;
    }
    TerminalDescription entry = current_entry();
    library::unload();
    return entry;
}

}  // namespace terminal

#include <term.h>

namespace terminal::library {

bool load(const char* term, bool& printer) {
    // With an error return the library neither prints nor ends the program;
    // no file descriptor: the session opens the terminal, later.
    int error = 0;
    constexpr int ok = 0;  // curses' OK
    const bool loaded = setupterm(term, -1, &error) == ok;
    printer = !loaded && error == 1;
    return loaded;
}

void unload() {
    if (cur_term != nullptr) del_curterm(cur_term);
}

const char* names() {
    return cur_term != nullptr ? cur_term->type.term_names : nullptr;
}

const char* string(const char* name) {
    char* value = tigetstr(name);
    if (value == reinterpret_cast<char*>(static_cast<std::intptr_t>(-1))) return nullptr;
    return value;
}

int number(const char* name) {
    return tigetnum(name);
}

bool flag(const char* name) {
    return tigetflag(name) > 0;
}

const char* with_parameters(const char* name, int first, int second) {
    const char* format = string(name);
    return format != nullptr ? tiparm(format, first, second) : nullptr;
}

}  // namespace terminal::library
