#include "terminal/terminal_caps.hpp"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace terminal {
namespace {

std::string env_string(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? std::string(value) : std::string();
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The picture mode the terminal's kind and DATALITH_GRAPHICS ask for.
PictureMode picture_mode(const EnvLookup& env, std::string_view names, CharacterSet charset) {
    PictureMode fallback = charset == CharacterSet::utf8 ? PictureMode::blocks : PictureMode::shades;
    std::string chosen = env_string(env, "DATALITH_GRAPHICS");
    if (chosen == "sixel") return PictureMode::sixel;
    if (chosen == "kitty") return PictureMode::kitty;
    if (chosen == "blocks") return fallback;
    if (chosen == "none") return PictureMode::shades;

    std::string term = env_string(env, "TERM");
    std::string program = env_string(env, "TERM_PROGRAM");
    // A multiplexer between the program and the terminal passes no images.
    if (env("TMUX") != nullptr || env("STY") != nullptr || term.starts_with("screen") ||
        term.starts_with("tmux")) {
        return fallback;
    }
    if (env("KITTY_WINDOW_ID") != nullptr || contains(term, "kitty") || contains(names, "kitty") ||
        contains(term, "ghostty") || program == "ghostty" || program == "WezTerm") {
        return PictureMode::kitty;
    }
    for (std::string_view sixel_terminal : {"foot", "mlterm", "contour", "yaft"}) {
        if (term.starts_with(sixel_terminal) || contains(names, sixel_terminal)) return PictureMode::sixel;
    }
    return fallback;
}

/// The cursor styles, where the description has both Ss and Se and Ss
/// tells the two shapes apart.
TerminalCapabilities::CursorShapes cursor_shapes_of(const TerminalDescription& entry) {
    TerminalCapabilities::CursorShapes shapes;
    if (entry.cursor_line.empty() || entry.cursor_reset.empty() || entry.cursor_line == entry.cursor_block)
        return shapes;
    shapes.line = entry.cursor_line;
    shapes.block = entry.cursor_block;
    shapes.reset = entry.cursor_reset;
    return shapes;
}

LineDrawing line_drawing_of(const TerminalDescription& entry) {
    LineDrawing set;
    const std::string& pairs = entry.acs_chars;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        auto name = static_cast<unsigned char>(pairs[i]);
        auto shown = static_cast<unsigned char>(pairs[i + 1]);
        if (name < 128 && shown > 32 && shown < 127) set.map[name] = static_cast<char>(shown);
    }
    set.enter = entry.enter_acs;
    set.exit = entry.exit_acs;
    set.enable = entry.enable_acs;
    return set;
}

/// The markers the key decoder reads a paste between.
constexpr std::string_view paste_start_marker = "\x1b[200~";
constexpr std::string_view paste_end_marker = "\x1b[201~";

/// Whether the terminal reports mouse buttons in the SGR form the key
/// decoder reads: its XM asks for that form (1006), its kmous is the start
/// of an SGR report, or it is tmux, whose entries leave XM out.
bool reports_sgr_mouse(const TerminalDescription& entry) {
    if (contains(entry.mouse_modes, "1006")) return true;
    if (entry.key_mouse == "\x1b[<") return true;
    return entry.key_mouse == "\x1b[M" && entry.names.starts_with("tmux");
}

/// Bracketed paste: where the description has BE and BD with the markers
/// the key decoder knows (PS, PE), and in the terminals that report the
/// mouse in the SGR form without saying so (xterm has had bracketed paste
/// since before that form).
bool has_bracketed_paste(const TerminalDescription& entry) {
    if ((!entry.paste_start.empty() && entry.paste_start != paste_start_marker) ||
        (!entry.paste_end.empty() && entry.paste_end != paste_end_marker))
        return false;
    return (!entry.paste_on.empty() && !entry.paste_off.empty()) || entry.key_mouse == "\x1b[<";
}

ModeSequences modes_of(const TerminalDescription& entry) {
    ModeSequences modes;
    modes.alternate_on = entry.enter_ca;
    modes.alternate_off = entry.enter_ca.empty() ? entry.bottom_left : entry.exit_ca;
    if (entry.enter_ca.empty() && !entry.bottom_left.empty()) modes.alternate_off += "\r\n";
    modes.autowrap_off = entry.autowrap_off;
    modes.autowrap_on = entry.autowrap_off.empty() ? std::string() : entry.autowrap_on;
    if (has_bracketed_paste(entry)) {
        modes.paste_on = entry.paste_on.empty() ? "\x1b[?2004h" : entry.paste_on;
        modes.paste_off = entry.paste_off.empty() ? "\x1b[?2004l" : entry.paste_off;
    } else {
        modes.paste_on.clear();
        modes.paste_off.clear();
    }
    if (!reports_sgr_mouse(entry)) {
        modes.mouse_on.clear();
        modes.mouse_off.clear();
    }
    modes.cursor_show = entry.cursor_normal;
    modes.attributes_off = entry.attributes_off;
    return modes;
}

}  // namespace

namespace {

/// What the user is told of a TERM without an entry, and of what it is drawn with.
std::string fallback_warning(const std::string& term, ColourMode mode) {
    const char* colours = mode == ColourMode::truecolor    ? "24-bit colour as COLORTERM says"
                          : mode == ColourMode::monochrome ? "no colours"
                                                           : "8 colours";
    return "TERM=" + term + " has no terminfo entry here; drawing with a plain ANSI terminal's abilities (" +
           colours + ", no alternate screen)";
}

}  // namespace

TerminalDescription ansi_description() {
    TerminalDescription ansi;
    ansi.names = "ansi";
    ansi.colours = 8;
    ansi.back_colour_erase = true;
    ansi.cursor_address = true;
    ansi.ansi_cursor_address = true;
    ansi.erase_characters = true;
    ansi.attributes_off = "\x1b[0m";
    ansi.bottom_left = "\x1b[999;1H";
    // Not an ANSI sequence, but every terminal of today has it, and without
    // it the last cell of the last row would scroll the screen.
    ansi.autowrap_off = "\x1b[?7l";
    ansi.autowrap_on = "\x1b[?7h";
    return ansi;
}

TerminalCapabilities colours_from(const EnvLookup& env, int colours, bool direct_colour) {
    std::string no_colour = env_string(env, "NO_COLOR");
    std::string colour_term = env_string(env, "COLORTERM");
    TerminalCapabilities caps;
    if (!no_colour.empty() || colours < 8) {
        caps.colour_mode = ColourMode::monochrome;
        caps.equipment_byte = console::equipment::monochrome_80;
    } else if (colour_term == "truecolor" || colour_term == "24bit" || direct_colour) {
        caps.colour_mode = ColourMode::truecolor;
    } else if (colours >= 256) {
        caps.colour_mode = ColourMode::palette256;
    } else {
        caps.colour_mode = colours >= 16 ? ColourMode::ansi16 : ColourMode::ansi8;
    }
    return caps;
}

TerminalCapabilities capabilities_from(const EnvLookup& env, const std::optional<TerminalDescription>& found,
                                       std::string_view codeset) {
    std::string term = env_string(env, "TERM");
    const bool known = found.has_value() || term.empty() || term == "dumb";
    const TerminalDescription entry = found ? *found : known ? TerminalDescription{} : ansi_description();
    TerminalCapabilities caps = colours_from(env, entry.colours, entry.direct_colour);

    if (term.empty()) {
        caps.refusal = "TERM is not set; set it to the kind of your terminal (for example xterm-256color)";
    } else if (term == "dumb" || !entry.cursor_address) {
        caps.refusal =
            "the terminal \"" + term + "\" cannot place the cursor; a full-screen terminal is needed";
    } else if (!entry.ansi_cursor_address) {
        caps.refusal = "the terminal \"" + term +
                       "\" does not place the cursor with ANSI sequences; an ANSI terminal is needed";
    }
    if (!known) caps.warning = fallback_warning(term, caps.colour_mode);

    caps.back_colour_erase = entry.back_colour_erase;
    caps.erase_characters = entry.erase_characters;
    caps.repeat_character = entry.repeat_character;
    caps.cursor_shapes = cursor_shapes_of(entry);
    const bool hides = !entry.cursor_invisible.empty() && !entry.cursor_normal.empty();
    caps.cursor_hide = hides ? entry.cursor_invisible : std::string();
    caps.cursor_show = hides ? entry.cursor_normal : std::string();
    caps.modes = modes_of(entry);

    if (is_utf8_codeset(codeset)) {
        caps.charset = CharacterSet::utf8;
    } else if (!entry.acs_chars.empty() && !entry.enter_acs.empty() && !entry.exit_acs.empty()) {
        caps.charset = CharacterSet::line_drawing;
        caps.line_drawing = line_drawing_of(entry);
    } else {
        caps.charset = CharacterSet::ascii;
    }
    caps.latin1 = caps.charset != CharacterSet::utf8 && is_latin1_codeset(codeset);
    caps.picture = picture_mode(env, entry.names, caps.charset);
    return caps;
}

namespace {

/// A character set name in lower case without '-' and '_'.
std::string plain_codeset(std::string_view codeset) {
    std::string name;
    for (char c : codeset) {
        if (c != '-' && c != '_') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

bool is_utf8_codeset(std::string_view codeset) {
    return plain_codeset(codeset) == "utf8";
}

bool is_latin1_codeset(std::string_view codeset) {
    std::string name = plain_codeset(codeset);
    return name == "iso88591" || name == "latin1";
}

TerminalCapabilities detect_capabilities() {
    EnvLookup env = [](const char* name) -> const char* { return std::getenv(name); };
    std::string codeset;
    if (locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        codeset = ::nl_langinfo_l(CODESET, locale);
        ::freelocale(locale);
    }
    const char* term = std::getenv("TERM");
    std::optional<TerminalDescription> entry;
    if (term != nullptr && *term != '\0') entry = read_terminfo(term);
    return capabilities_from(env, entry, codeset);
}

}  // namespace terminal
