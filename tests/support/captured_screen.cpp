#include "captured_screen.hpp"

#include <map>
#include <regex>
#include <sstream>

#include "command_output.hpp"
#include "console/code_page.hpp"

namespace test_support {
namespace {

/// The SGR state of the line being read.
struct Pen {
    std::string fg = "default";
    std::string bg = "default";
    bool bold = false;
    bool blink = false;

    void apply(const std::vector<int>& params) {
        if (params.empty()) {
            *this = Pen{};
            return;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int p = params[i];
            const auto extended = [&](std::string& colour) {
                if (i + 2 < params.size() && params[i + 1] == 5) {
                    colour = "256:" + std::to_string(params[i + 2]);
                    i += 2;
                } else if (i + 4 < params.size() && params[i + 1] == 2) {
                    colour = "rgb:" + std::to_string(params[i + 2]) + "," + std::to_string(params[i + 3]) + "," +
                             std::to_string(params[i + 4]);
                    i += 4;
                }
            };
            if (p == 0) {
                *this = Pen{};
            } else if (p == 1) {
                bold = true;
            } else if (p == 5) {
                blink = true;
            } else if (p == 22) {
                bold = false;
            } else if (p == 25) {
                blink = false;
            } else if (p >= 30 && p <= 37) {
                fg = "16:" + std::to_string(p - 30);
            } else if (p == 38) {
                extended(fg);
            } else if (p == 39) {
                fg = "default";
            } else if (p >= 40 && p <= 47) {
                bg = "16:" + std::to_string(p - 40);
            } else if (p == 48) {
                extended(bg);
            } else if (p == 49) {
                bg = "default";
            } else if (p >= 90 && p <= 97) {
                fg = "16:" + std::to_string(p - 90 + 8);
            } else if (p >= 100 && p <= 107) {
                bg = "16:" + std::to_string(p - 100 + 8);
            }
        }
    }
};

std::vector<int> sgr_params(std::string_view body) {
    std::vector<int> params;
    std::string part;
    for (char c : body) {
        if (c == ';' || c == ':') {
            params.push_back(part.empty() ? 0 : std::stoi(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() || !params.empty()) params.push_back(part.empty() ? 0 : std::stoi(part));
    return params;
}

/// One UTF-8 character from `text` at `at` (moved past it).
char32_t next_character(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    char32_t ch = byte & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i) ch = ch << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return ch;
}

bool blank(char32_t ch) {
    return ch == U' ' || ch == 0 || ch == U'\u00A0';
}

std::string look_of(int colour, bool blink) {
    return std::to_string(colour) + (blink ? " blinking" : "");
}

/// Checks that each key of one side maps to one look of the other, and no
/// two keys to the same look.
class Correspondence {
public:
    explicit Correspondence(std::string what) : what_(std::move(what)) {}

    void add(const std::string& key, const std::string& look, int row, int column, std::vector<std::string>& faults) {
        auto [it, fresh] = forward_.emplace(key, look);
        if (!fresh && it->second != look) {
            faults.push_back(place(row, column) + what_ + " " + key + " shows as " + look + ", elsewhere as " +
                             it->second);
            return;
        }
        auto [back, new_look] = backward_.emplace(look, key);
        if (!new_look && back->second != key) {
            faults.push_back(place(row, column) + what_ + "s " + key + " and " + back->second +
                             " both show as " + look);
        }
    }

    static std::string place(int row, int column) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
    }

private:
    std::string what_;
    std::map<std::string, std::string> forward_;
    std::map<std::string, std::string> backward_;
};

template <typename Cell, typename FgKey, typename BgKey>
::testing::AssertionResult compare(const CapturedScreen& shown, const std::vector<Cell>& expected, FgKey fg_key,
                                   BgKey bg_key, const std::string& expected_text) {
    std::vector<std::string> faults;
    Correspondence foreground("foreground"), background("background");
    if (shown.size() != expected.size()) return ::testing::AssertionFailure() << "screens of different sizes";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int row = static_cast<int>(i / 80) + 1, column = static_cast<int>(i % 80) + 1;
        const char32_t want = expected[i].ch;
        if (shown[i].ch != want && !(blank(shown[i].ch) && blank(want))) {
            std::ostringstream fault;
            fault << Correspondence::place(row, column) << "character U+" << std::hex
                  << static_cast<std::uint32_t>(shown[i].ch) << ", expected U+" << static_cast<std::uint32_t>(want);
            faults.push_back(fault.str());
            continue;
        }
        background.add(bg_key(expected[i]), shown[i].background, row, column, faults);
        if (!blank(want)) foreground.add(fg_key(expected[i]), shown[i].foreground, row, column, faults);
    }
    if (faults.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i) failure << faults[i] << '\n';
    return failure << "(" << faults.size() << " faults)\nshown:\n"
                   << screen_text(shown) << "expected:\n"
                   << expected_text;
}

}  // namespace

CapturedScreen parse_sgr_lines(std::string_view text, int rows, int columns) {
    CapturedScreen screen(static_cast<std::size_t>(rows * columns));
    std::size_t at = 0;
    // The colours carry on from one line to the next: a capture sets them
    // only where they change.
    Pen pen;
    for (int row = 0; row < rows && at <= text.size(); ++row) {
        int column = 0;
        while (at < text.size() && text[at] != '\n') {
            if (text[at] == '\x1b' && at + 1 < text.size() && text[at + 1] == '[') {
                const std::size_t end = text.find_first_of("ABCDEFGHJKSTfmhlr", at + 2);
                if (end == std::string_view::npos) break;
                if (text[end] == 'm') pen.apply(sgr_params(text.substr(at + 2, end - at - 2)));
                at = end + 1;
                continue;
            }
            const char32_t ch = next_character(text, at);
            if (column < columns) {
                CapturedCell& cell = screen[static_cast<std::size_t>(row * columns + column)];
                cell.ch = ch;
                cell.foreground = pen.fg + (pen.bold ? " bold" : "") + (pen.blink ? " blinking" : "");
                cell.background = pen.bg;
            }
            ++column;
        }
        // A line ends where its text ends: the rest keeps the last pen's background.
        for (int c = column; c < columns; ++c) screen[static_cast<std::size_t>(row * columns + c)].background = pen.bg;
        ++at;
    }
    return screen;
}

std::string screen_text(const CapturedScreen& screen) {
    std::string text;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        console::append_utf8(text, screen[i].ch == 0 ? U' ' : screen[i].ch);
        if (i % 80 == 79) text += '\n';
    }
    return text;
}

ModelScreen model_screen(const std::filesystem::path& dump, const std::filesystem::path& diskette,
                         const std::vector<std::string>& keys, std::string& error) {
    std::vector<std::string> args{dump.string(), diskette.string()};
    args.insert(args.end(), keys.begin(), keys.end());
    const CommandOutput result = run_command(args);
    if (result.status != 0) {
        error = dump.string() + " exited with " + std::to_string(result.status);
        return {};
    }
    // {"codes":[...],"fg":[...],"bg":[...],"blink":[...]} for each row.
    static const std::regex row_pattern(
        R"re("codes":\[([0-9,]*)\],"fg":\[([0-9,]*)\],"bg":\[([0-9,]*)\],"blink":\[([0-9,]*)\])re");
    const auto numbers = [](const std::string& list) {
        std::vector<int> values;
        std::istringstream in(list);
        std::string item;
        while (std::getline(in, item, ',')) values.push_back(std::stoi(item));
        return values;
    };
    ModelScreen screen;
    for (auto it = std::sregex_iterator(result.out.begin(), result.out.end(), row_pattern);
         it != std::sregex_iterator(); ++it) {
        const std::vector<int> codes = numbers((*it)[1]), fg = numbers((*it)[2]), bg = numbers((*it)[3]),
                               blink = numbers((*it)[4]);
        for (std::size_t c = 0; c < codes.size(); ++c) {
            screen.push_back({console::cp437_to_unicode(static_cast<std::uint8_t>(codes[c])), fg[c], bg[c],
                              blink[c] != 0});
        }
    }
    if (screen.size() != 2000) {
        error = "the screen dump printed no text screen";
        return {};
    }
    return screen;
}

::testing::AssertionResult same_screen(const CapturedScreen& shown, const ModelScreen& model) {
    std::string text;
    for (std::size_t i = 0; i < model.size(); ++i) {
        console::append_utf8(text, model[i].ch == 0 ? U' ' : model[i].ch);
        if (i % 80 == 79) text += '\n';
    }
    return compare(
        shown, model, [](const ModelCell& c) { return look_of(c.fg, c.blink); },
        [](const ModelCell& c) { return std::to_string(c.bg); }, text);
}

::testing::AssertionResult same_screen(const CapturedScreen& shown, const CapturedScreen& reference) {
    return compare(
        shown, reference, [](const CapturedCell& c) { return c.foreground; },
        [](const CapturedCell& c) { return c.background; }, screen_text(reference));
}

}  // namespace test_support
