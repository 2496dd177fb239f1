#include "terminal/terminal_caps.hpp"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_io/regular_file.hpp"

namespace terminal {
namespace {

constexpr int legacy_magic = 0432;
constexpr int extended_magic = 01036;

int read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::int32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) |
                                     (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
}

std::string env_string(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? std::string(value) : std::string();
}

/// A compiled terminfo entry is at most 32768 bytes (the extended format;
/// the legacy one stops at 4096): anything larger, or not a regular file, is
/// not an entry.
constexpr std::size_t terminfo_size_limit = 32768;

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    std::optional<std::string> bytes = file_io::read_regular_file(path, terminfo_size_limit);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<Terminfo> entry_in_directory(const std::filesystem::path& dir, std::string_view term) {
    if (dir.empty()) return std::nullopt;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
        if (auto bytes = read_file(dir / sub / std::string(term))) return parse_terminfo(*bytes);
    }
    return std::nullopt;
}

/// A terminfo string without its padding (delays such as "$<5>"): the
/// terminal needs none at the speeds of today.
std::string without_padding(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            std::size_t end = s.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    return out;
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

/// DECSCUSR styles: the PC's cursor blinks.
constexpr int blinking_block = 1;
constexpr int blinking_underline = 3;

/// Ss with its one parameter, when it takes it as terminfo's "%p1%d" and
/// nothing else of the parameter language.
std::optional<std::string> cursor_style(const std::string& ss, int style) {
    constexpr std::string_view parameter = "%p1%d";
    const std::size_t at = ss.find(parameter);
    if (at == std::string::npos || ss.find('%', at + parameter.size()) != std::string::npos ||
        ss.find('%') != at) {
        return std::nullopt;
    }
    return without_padding(ss.substr(0, at) + std::to_string(style) + ss.substr(at + parameter.size()));
}

TerminalCapabilities::CursorShapes cursor_shapes_of(const Terminfo& entry) {
    TerminalCapabilities::CursorShapes shapes;
    std::optional<std::string> ss = entry.extended_string("Ss");
    std::optional<std::string> se = entry.extended_string("Se");
    if (!ss || !se || se->find('%') != std::string::npos) return shapes;
    std::optional<std::string> line = cursor_style(*ss, blinking_underline);
    std::optional<std::string> block = cursor_style(*ss, blinking_block);
    if (!line || !block) return shapes;
    shapes.line = std::move(*line);
    shapes.block = std::move(*block);
    shapes.reset = without_padding(*se);
    return shapes;
}

/// The extended capabilities behind the standard ones, from `at`: their
/// counts, the booleans, the numbers, the offsets of the string values and
/// of all names, the table of the values followed by the names. Only the
/// strings are kept; an entry without them, or cut within them, keeps none.
void read_extended(std::span<const std::uint8_t> compiled, std::size_t at, std::size_t number_width,
                   Terminfo& entry) {
    auto fits = [&compiled](std::size_t from, std::size_t size) { return from + size <= compiled.size(); };
    if (at % 2 != 0) ++at;
    if (!fits(at, 10)) return;
    const int bools = read16(compiled, at);
    const int numbers = read16(compiled, at + 2);
    const int strings = read16(compiled, at + 4);
    const int table_size = read16(compiled, at + 8);
    if (bools < 0 || numbers < 0 || strings < 0 || table_size < 0) return;
    at += 10 + static_cast<std::size_t>(bools);
    if (at % 2 != 0) ++at;
    at += static_cast<std::size_t>(numbers) * number_width;
    const std::size_t value_offsets = at;
    const std::size_t name_offsets = value_offsets + 2 * static_cast<std::size_t>(strings);
    const std::size_t table = name_offsets + 2 * static_cast<std::size_t>(bools + numbers + strings);
    if (!fits(table, static_cast<std::size_t>(table_size))) return;
    const std::size_t table_end = table + static_cast<std::size_t>(table_size);
    auto text_at = [&](std::size_t from) -> std::optional<std::string> {
        std::string text;
        for (std::size_t p = from; p < table_end; ++p) {
            if (compiled[p] == 0) return text;
            text += static_cast<char>(compiled[p]);
        }
        return std::nullopt;
    };
    // The names follow the last string value.
    std::vector<std::optional<std::string>> values;
    std::size_t names = table;
    for (int i = 0; i < strings; ++i) {
        const int offset = read16(compiled, value_offsets + 2 * static_cast<std::size_t>(i));
        std::optional<std::string> value;
        if (offset >= 0 && offset < table_size) value = text_at(table + static_cast<std::size_t>(offset));
        if (value) names = std::max(names, table + static_cast<std::size_t>(offset) + value->size() + 1);
        values.push_back(std::move(value));
    }
    for (int i = 0; i < strings; ++i) {
        const std::size_t index = static_cast<std::size_t>(bools + numbers + i);
        const int offset = read16(compiled, name_offsets + 2 * index);
        if (offset < 0 || !values[static_cast<std::size_t>(i)]) continue;
        std::optional<std::string> name = text_at(names + static_cast<std::size_t>(offset));
        if (name) entry.extended_strings[*name] = *values[static_cast<std::size_t>(i)];
    }
}

LineDrawing line_drawing_of(const Terminfo& entry) {
    LineDrawing set;
    std::string pairs = entry.string(terminfo_index::acs_chars).value_or("");
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        auto name = static_cast<unsigned char>(pairs[i]);
        auto shown = static_cast<unsigned char>(pairs[i + 1]);
        if (name < 128 && shown > 32 && shown < 127) set.map[name] = static_cast<char>(shown);
    }
    set.enter = without_padding(entry.string(terminfo_index::enter_acs).value_or(""));
    set.exit = without_padding(entry.string(terminfo_index::exit_acs).value_or(""));
    set.enable = without_padding(entry.string(terminfo_index::enable_acs).value_or(""));
    return set;
}

}  // namespace

std::optional<int> Terminfo::number(std::size_t index) const {
    if (index >= numbers.size() || numbers[index] < 0) return std::nullopt;
    return numbers[index];
}

std::optional<std::string> Terminfo::string(std::size_t index) const {
    if (index >= strings.size()) return std::nullopt;
    return strings[index];
}

std::optional<std::string> Terminfo::extended_string(std::string_view name) const {
    auto it = extended_strings.find(name);
    if (it == extended_strings.end()) return std::nullopt;
    return it->second;
}

std::optional<Terminfo> parse_terminfo(std::span<const std::uint8_t> compiled) {
    if (compiled.size() < 12) return std::nullopt;
    int magic = read16(compiled, 0);
    if (magic != legacy_magic && magic != extended_magic) return std::nullopt;
    int name_size = read16(compiled, 2);
    int bool_count = read16(compiled, 4);
    int num_count = read16(compiled, 6);
    int str_count = read16(compiled, 8);
    int table_size = read16(compiled, 10);
    if (name_size < 0 || bool_count < 0 || num_count < 0 || str_count < 0 || table_size < 0)
        return std::nullopt;

    Terminfo entry;
    std::size_t at = 12;
    auto fits = [&compiled](std::size_t from, std::size_t size) { return from + size <= compiled.size(); };
    if (!fits(at, static_cast<std::size_t>(name_size))) return std::nullopt;
    for (int i = 0; i < name_size && compiled[at + static_cast<std::size_t>(i)] != 0; ++i) {
        entry.names += static_cast<char>(compiled[at + static_cast<std::size_t>(i)]);
    }
    at += static_cast<std::size_t>(name_size);
    if (!fits(at, static_cast<std::size_t>(bool_count))) return std::nullopt;
    for (int i = 0; i < bool_count; ++i)
        entry.flags.push_back(compiled[at + static_cast<std::size_t>(i)] == 1);
    at += static_cast<std::size_t>(bool_count);
    if (at % 2 != 0) ++at;  // numbers start on an even offset
    std::size_t width = magic == extended_magic ? 4 : 2;
    if (!fits(at, static_cast<std::size_t>(num_count) * width)) return std::nullopt;
    for (int i = 0; i < num_count; ++i) {
        std::int32_t value = width == 2 ? read16(compiled, at) : read32(compiled, at);
        entry.numbers.push_back(value < 0 ? -1 : value);  // absent or cancelled
        at += width;
    }
    std::size_t offsets = at;
    std::size_t table = offsets + 2 * static_cast<std::size_t>(str_count);
    // An entry cut within its strings still gives what comes before them.
    if (!fits(table, static_cast<std::size_t>(table_size))) return entry;
    for (int i = 0; i < str_count; ++i) {
        int offset = read16(compiled, offsets + 2 * static_cast<std::size_t>(i));
        if (offset < 0 || offset >= table_size) {
            entry.strings.emplace_back();
            continue;
        }
        std::string value;
        for (std::size_t p = table + static_cast<std::size_t>(offset);
             p < table + static_cast<std::size_t>(table_size) && compiled[p] != 0; ++p) {
            value += static_cast<char>(compiled[p]);
        }
        entry.strings.emplace_back(std::move(value));
    }
    read_extended(compiled, table + static_cast<std::size_t>(table_size), width, entry);
    return entry;
}

std::optional<Terminfo> find_terminfo(std::string_view term, const EnvLookup& env) {
    if (term.empty() || term.find('/') != std::string_view::npos) return std::nullopt;
    std::vector<std::filesystem::path> dirs;
    if (const char* t = env("TERMINFO")) dirs.emplace_back(t);
    if (const char* home = env("HOME")) dirs.emplace_back(std::filesystem::path(home) / ".terminfo");
    const std::vector<std::filesystem::path> system_dirs = {"/etc/terminfo",
                                                            "/lib/terminfo",
                                                            "/usr/share/terminfo",
                                                            "/usr/lib/terminfo",
                                                            "/usr/local/share/terminfo",
                                                            "/usr/share/lib/terminfo"};
    std::string list = env_string(env, "TERMINFO_DIRS");
    if (!list.empty()) {
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(start, end - start);
            if (entry.empty()) {
                dirs.insert(dirs.end(), system_dirs.begin(), system_dirs.end());
            } else {
                dirs.emplace_back(entry);
            }
            start = end + 1;
        }
    }
    dirs.insert(dirs.end(), system_dirs.begin(), system_dirs.end());
    for (const auto& dir : dirs) {
        if (auto entry = entry_in_directory(dir, term)) return entry;
    }
    return std::nullopt;
}

TerminalCapabilities capabilities_from(const EnvLookup& env, std::optional<int> colours) {
    std::string no_colour = env_string(env, "NO_COLOR");
    std::string term = env_string(env, "TERM");
    std::string colour_term = env_string(env, "COLORTERM");
    TerminalCapabilities caps;
    if (!no_colour.empty() || term.empty() || term == "dumb" || (colours && *colours < 8)) {
        caps.colour_mode = ColourMode::monochrome;
        caps.equipment_byte = console::equipment::monochrome_80;
    } else if (colour_term == "truecolor" || colour_term == "24bit") {
        caps.colour_mode = ColourMode::truecolor;
    } else {
        bool many = colours ? *colours >= 256 : term.find("256color") != std::string::npos;
        caps.colour_mode = many ? ColourMode::palette256 : ColourMode::ansi16;
    }
    return caps;
}

TerminalCapabilities capabilities_from(const EnvLookup& env, const std::optional<Terminfo>& entry,
                                       std::string_view codeset) {
    std::string term = env_string(env, "TERM");
    // A terminal without a description has no known colours: a colour
    // count below 8 stands for "none" then.
    std::optional<int> colours =
        entry ? entry->number(terminfo_index::colours).value_or(0) : std::optional<int>{};
    TerminalCapabilities caps = capabilities_from(env, colours);

    if (term.empty()) {
        caps.refusal = "TERM is not set; set it to the kind of your terminal (for example xterm-256color)";
    } else if (term == "dumb" || (entry && !entry->string(terminfo_index::cursor_address))) {
        caps.refusal =
            "the terminal \"" + term + "\" cannot place the cursor; a full-screen terminal is needed";
    }

    if (entry) {
        caps.back_colour_erase = entry->flag(terminfo_index::back_colour_erase);
        caps.erase_characters = entry->string(terminfo_index::erase_chars).has_value();
        caps.repeat_character = entry->string(terminfo_index::repeat_char).has_value();
        caps.cursor_shapes = cursor_shapes_of(*entry);
    } else {
        // The ANSI terminals of today all erase in the current colours.
        caps.back_colour_erase = true;
        caps.erase_characters = true;
    }

    if (is_utf8_codeset(codeset)) {
        caps.charset = CharacterSet::utf8;
    } else if (entry && entry->string(terminfo_index::acs_chars) &&
               entry->string(terminfo_index::enter_acs) && entry->string(terminfo_index::exit_acs)) {
        caps.charset = CharacterSet::line_drawing;
        caps.line_drawing = line_drawing_of(*entry);
    } else {
        caps.charset = CharacterSet::ascii;
    }
    caps.latin1 = caps.charset != CharacterSet::utf8 && is_latin1_codeset(codeset);
    caps.picture =
        picture_mode(env, entry ? std::string_view(entry->names) : std::string_view(), caps.charset);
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
    return capabilities_from(env, term ? find_terminfo(term, env) : std::nullopt, codeset);
}

}  // namespace terminal
