/*
 * Turns raw bytes into text fit to show. shown_text writes control bytes as hex escapes, maps
 * bytes from 0x80 up through code page 437 to UTF-8, and keeps the rest; the quoted, excerpt and
 * JSON forms build on it. shown_message differs: it keeps line feeds and high bytes as they are.
 */
#include "catalog/shown_text.hpp"

#include <cstdint>
#include <cstdio>

#include "console/code_page.hpp"

namespace catalog {

namespace {

void append_hex(std::string& out, const char* form, unsigned value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, form, value);
    out += hex;
}

}  // namespace

std::string shown_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) {
            append_hex(out, "\\x%02X", byte);
        } else if (byte >= 0x80) {
            console::append_utf8(out, console::cp437_to_unicode(byte));
        } else {
            out += c;
        }
    }
    return out;
}

std::string quoted_text(std::string_view bytes) {
    return "\"" + shown_text(bytes) + "\"";
}

std::string shown_message(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Bytes from 0x80 up pass unchanged, so text already in UTF-8 keeps its multi-byte
        // characters.
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
            append_hex(out, "\\x%02X", byte);
        } else {
            out += c;
        }
    }
    return out;
}

std::string shown_excerpt(std::string_view bytes, std::size_t longest) {
    if (bytes.size() <= longest) return shown_text(bytes);
    // The limit counts input bytes and cuts before escaping, so no escape is split, but the result
    // can be longer than the limit.
    return shown_text(bytes.substr(0, longest)) + "... (" + std::to_string(bytes.size()) + " bytes)";
}

std::string quoted_excerpt(std::string_view bytes, std::size_t longest) {
    if (bytes.size() <= longest) return quoted_text(bytes);
    return "\"" + shown_text(bytes.substr(0, longest)) + "\"... (" + std::to_string(bytes.size()) +
           " bytes)";
}

std::string json_string(std::string_view bytes) {
    std::string out = "\"";
    for (char c : shown_text(bytes)) {
        // Backslashes from shown_text's own escapes are doubled too, as JSON has no \x escape:
        // byte 0x01 becomes \x01, then \\x01.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace catalog
