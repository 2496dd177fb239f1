// Bytes as terminals send them, fed one at a time, and the PC keys that come out.
#include "terminal/key_decoder.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using console::Key;
using terminal::KeyDecoder;

Key normal(std::uint8_t c) {
    return Key::normal(c);
}
Key ext(std::uint8_t scan) {
    return Key::extended(scan);
}

std::string show(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& k : keys) {
        text += k.is_extended() ? "[0," + std::to_string(k.scan) + "]" : "[" + std::to_string(k.code) + "]";
    }
    return text;
}

std::string bytes_shown(std::string_view bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            text += "ESC";
        } else if (c < 0x20 || c >= 0x7F) {
            text += "\\x" + std::to_string(c);
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

/// Feeds the bytes one by one, then lets the escape timeout pass.
std::vector<Key> decode(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (unsigned char c : bytes) {
        decoder.add(c);
        while (auto key = decoder.next()) keys.push_back(*key);
    }
    if (decoder.pending()) decoder.timeout();
    while (auto key = decoder.next()) keys.push_back(*key);
    EXPECT_FALSE(decoder.pending());
    return keys;
}

struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << bytes_shown(c.bytes);
    }
}

TEST(KeyDecoder, CharacterKeys) {
    check({
        {"a", {normal('a')}},
        {"Z9 ", {normal('Z'), normal('9'), normal(' ')}},
        {"\r", {normal(13)}},
        {"\n", {normal(13)}},
        {"\t", {normal(9)}},
        {"\x7f", {normal(8)}},
        {"\x08", {normal(8)}},
        {"\x03", {normal(3)}},  // Ctrl-C: the break key, handled by the backend
        {"\x01", {normal(1)}},
        {std::string_view("\0", 1), {}},
    });
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
    check({
        {"\xc2\xb5", {normal(230)}},      // micro sign
        {"\xce\xbc", {normal(230)}},      // Greek mu, typed for it
        {"\xc3\xa9", {normal(130)}},      // e acute
        {"\xe2\x95\x94", {normal(201)}},  // box corner
        {"\xc2\xa0", {normal(255)}},      // no-break space
        {"\xe2\x82\xac", {}},             // euro sign: not in the character set
        {"\xe2\x99\xa5", {}},             // heart: a symbol of code 3, never Ctrl-C
        {"\xf0\x9f\x98\x80x", {normal('x')}},
        {"\xff"
         "a",
         {normal('a')}},           // no UTF-8 lead byte
        {"\xc3z", {normal('z')}},  // broken character
        {"\xc3", {}},              // cut off
    });
}

TEST(KeyDecoder, CursorAndEditingKeysInTheirForms) {
    namespace sc = console::scan_code;
    check({
        {"\x1b[A", {ext(sc::up)}},       {"\x1bOA", {ext(sc::up)}},
        {"\x1b[B", {ext(sc::down)}},     {"\x1b[C", {ext(sc::right)}},
        {"\x1b[D", {ext(sc::left)}},     {"\x1bOD", {ext(sc::left)}},
        {"\x1b[H", {ext(sc::home)}},     {"\x1bOH", {ext(sc::home)}},
        {"\x1b[1~", {ext(sc::home)}},    {"\x1b[7~", {ext(sc::home)}},
        {"\x1b[F", {ext(sc::end)}},      {"\x1bOF", {ext(sc::end)}},
        {"\x1b[4~", {ext(sc::end)}},     {"\x1b[8~", {ext(sc::end)}},
        {"\x1b[5~", {ext(sc::page_up)}}, {"\x1b[6~", {ext(sc::page_down)}},
        {"\x1b[2~", {ext(sc::insert)}},  {"\x1b[3~", {ext(sc::del)}},
        {"\x1b[Z", {ext(15)}},     // Shift-Tab
        {"\x1bOM", {normal(13)}},  // keypad ENTER in application mode
        {"\x1bOk", {normal('+')}},
    });
}

TEST(KeyDecoder, FunctionKeysInTheirForms) {
    check({
        {"\x1bOP", {ext(59)}},
        {"\x1bOS", {ext(62)}},
        {"\x1b[11~", {ext(59)}},
        {"\x1b[15~", {ext(63)}},
        {"\x1b[17~", {ext(64)}},
        {"\x1b[21~", {ext(68)}},
        {"\x1b[23~", {ext(133)}},
        {"\x1b[24~", {ext(134)}},
        {"\x1b[[A", {ext(59)}},
        {"\x1b[[E", {ext(63)}},  // the Linux console's F1-F5
    });
}

TEST(KeyDecoder, ModifiersGiveThePcScanCodes) {
    check({
        {"\x1b[1;2A", {ext(72)}},    // Shift-Up: as Up
        {"\x1b[1;5A", {ext(141)}},   // Ctrl-Up
        {"\x1b[1;3A", {ext(152)}},   // Alt-Up
        {"\x1b[1;7A", {ext(152)}},   // Ctrl-Alt-Up: Alt wins
        {"\x1b[1;5D", {ext(115)}},   // Ctrl-Left
        {"\x1b[1;5C", {ext(116)}},   // Ctrl-Right
        {"\x1b[1;5H", {ext(119)}},   // Ctrl-Home
        {"\x1b[1;5F", {ext(117)}},   // Ctrl-End
        {"\x1b[5;5~", {ext(132)}},   // Ctrl-PgUp
        {"\x1b[6;5~", {ext(118)}},   // Ctrl-PgDn
        {"\x1b[3;5~", {ext(147)}},   // Ctrl-Del
        {"\x1b[1;2P", {ext(84)}},    // Shift-F1
        {"\x1b[1;5P", {ext(94)}},    // Ctrl-F1
        {"\x1b[1;3P", {ext(104)}},   // Alt-F1
        {"\x1bO5P", {ext(94)}},      // Ctrl-F1, SS3 with a modifier
        {"\x1b[15;2~", {ext(88)}},   // Shift-F5
        {"\x1b[21;5~", {ext(103)}},  // Ctrl-F10
        {"\x1b[24;2~", {ext(136)}},  // Shift-F12
        {"\x1bx", {ext(45)}},        // Alt-X
        {"\x1b"
         "1",
         {ext(120)}},             // Alt-1
        {"\x1b\x7f", {ext(14)}},  // Alt-Backspace
    });
}

TEST(KeyDecoder, LoneEscapeOnlyAfterTheTimeout) {
    KeyDecoder decoder;
    decoder.add(0x1B);
    EXPECT_TRUE(decoder.pending());
    EXPECT_FALSE(decoder.next().has_value()) << "ESC could still start a sequence";
    decoder.timeout();
    EXPECT_EQ(decoder.next(), Key::normal(27));
    EXPECT_FALSE(decoder.pending());

    // The same byte followed in time by the rest of a cursor key.
    decoder.add(0x1B);
    decoder.add('[');
    EXPECT_FALSE(decoder.next().has_value());
    decoder.add('A');
    EXPECT_EQ(decoder.next(), Key::extended(console::scan_code::up));
    EXPECT_FALSE(decoder.next().has_value());

    check({
        {"\x1b\x1b[A", {normal(27), ext(72)}},  // ESC, then Up
        {"\x1b\x1b", {normal(27), normal(27)}},
        {"\x1bO", {ext(24)}},  // ESC O alone: Alt-O
        {"\x1b[", {}},         // cut off: dropped, never letters
        {"\x1b[1;", {}},
    });
}

// ESC and a key in the same burst is that key with Alt: an extended key of
// the PC, or no key at all, never ESC followed by the key.
TEST(KeyDecoder, EscapeAndAKeyInOneBurstIsAlt) {
    check({
        {"\x1b\r", {ext(28)}},  // Alt-Enter
        {"\x1b\n", {ext(28)}},
        {"\x1b\t", {ext(165)}},        // Alt-Tab
        {"\x1b\x08", {ext(14)}},       // Alt-Backspace
        {"\x1b\x01z", {normal('z')}},  // Ctrl-Alt-A: no PC key
        {"\x1b\x1fz", {normal('z')}},
        {"\x1b\xc3\xa9z", {normal('z')}},  // Alt-e acute: no PC key, the whole character consumed
        {"\x1b\xc3z", {normal('z')}},      // a broken character after ESC
        {"\x1b\r\r", {ext(28), normal(13)}},
        {"\r\x1b\tx", {normal(13), ext(165), normal('x')}},
    });

    // An ESC whose time ran out before the key came stays ESC.
    for (std::uint8_t key : {std::uint8_t{'\r'}, std::uint8_t{'\t'}, std::uint8_t{'x'}}) {
        KeyDecoder decoder;
        decoder.add(0x1B);
        decoder.timeout();
        decoder.add(key);
        EXPECT_EQ(decoder.next(), Key::normal(27));
        EXPECT_EQ(decoder.next(), key == '\r' ? Key::normal(13) : Key::normal(key));
        EXPECT_FALSE(decoder.next().has_value());
    }
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
    // Each followed by "z": the decoder is back to plain keys afterwards.
    check({
        {"\x1b[?1;2cz", {normal('z')}},     // device attributes answer
        {"\x1b[12;40Rz", {normal('z')}},    // cursor position report
        {"\x1b[<0;10;5Mz", {normal('z')}},  // mouse report
        {"\x1b[Iz", {normal('z')}},         // focus in
        {"\x1b[99~z", {normal('z')}},
        {"\x1b[13;5uz", {normal('z')}},                      // a key in another protocol
        {"\x1b]11;rgb:0000/0000/0000\x07z", {normal('z')}},  // colour answer ended by BEL
        {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\z", {normal('z')}},
        {"\x1bP1$r0m\x1b\\z", {normal('z')}},  // DCS answer
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32mz",
         {normal('z')}},
        {"\x1b[~z", {normal('z')}},
        {"\x1b"
         "Oz",
         {}},  // SS3 with an unknown final: consumed
    });
}

TEST(KeyDecoder, BracketedPasteArrivesAsTypedKeys) {
    check({
        {"\x1b[200~ab\x1b[201~c", {normal('a'), normal('b'), normal('c')}},
        {"\x1b[200~a\r\nb\nc\rd\x1b[201~",
         {normal('a'), normal(13), normal('b'), normal(13), normal('c'), normal(13), normal('d')}},
        {"\x1b[200~\t\xc2\xb5\x1b[201~", {normal(9), normal(230)}},
        // Controls and sequences inside pasted text are not keys (no cursor
        // key, no Alt), but Ctrl-C stays the break key.
        {"\x1b[200~\x1a\x1b[A\x1bxy\x1b[201~", {normal('y')}},
        {"\x1b[200~a\x03"
         "b\x1b[201~",
         {normal('a'), normal(3), normal('b')}},
        {"\x1b[200~"
         "F1\x1bOPend\x1b[201~\x1bOP",
         {normal('F'), normal('1'), normal('e'), normal('n'), normal('d'), ext(59)}},
    });
}

/// Pieces of bytes with a pause (timeout()) after each, as the input loop
/// sees them when the terminal sends nothing for timeout_after().
std::vector<Key> decode_with_pauses(const std::vector<std::string_view>& pieces) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (std::string_view piece : pieces) {
        for (unsigned char c : piece) decoder.add(c);
        if (decoder.pending()) decoder.timeout();
        while (auto key = decoder.next()) keys.push_back(*key);
        EXPECT_FALSE(decoder.pending());
    }
    return keys;
}

// A paste start whose end never comes (lost, or sent by something hostile)
// ends after a pause: the keys typed after it are keys again.
TEST(KeyDecoder, APasteThatDoesNotCloseEndsAfterAPause) {
    struct PausedCase {
        std::vector<std::string_view> pieces;
        std::vector<Key> keys;
    };
    const PausedCase cases[] = {
        {{"\x1b[200~", "\x03"}, {normal(3)}},
        {{"\x1b[200~ab", "\x1a"}, {normal('a'), normal('b'), normal(26)}},
        {{"\x1b[200~", "\x1b"}, {normal(27)}},
        {{"\x1b[200~x\x1b", "\x1b[A"}, {normal('x'), ext(72)}},  // a lone ESC in the paste is dropped
        {{"\x1b[200~a\r", "\nb"}, {normal('a'), normal(13), normal(13), normal('b')}},
        {{"\x1b[200~a\x1b[201~", "\x1b"}, {normal('a'), normal(27)}},
    };
    for (const PausedCase& c : cases) {
        std::string shown;
        for (std::string_view piece : c.pieces) shown += bytes_shown(piece) + " | ";
        EXPECT_EQ(show(decode_with_pauses(c.pieces)), show(c.keys)) << shown;
    }

    // The pause that ends a paste is longer than the one that ends an
    // escape sequence: a paste may come in pieces.
    KeyDecoder decoder;
    EXPECT_EQ(decoder.timeout_after(), KeyDecoder::escape_timeout);
    for (unsigned char c : std::string_view("\x1b[200~a")) decoder.add(c);
    EXPECT_TRUE(decoder.pending());
    EXPECT_GT(decoder.timeout_after(), KeyDecoder::escape_timeout);
    decoder.add('b');
    for (unsigned char c : std::string_view("\x1b[201~")) decoder.add(c);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.timeout_after(), KeyDecoder::escape_timeout);
}

}  // namespace

namespace {

/// Decodes with mouse reports asked for; clicks shown with their cell.
std::string decode_with_mouse(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.decode_mouse(true);
    std::string text;
    auto take = [&] {
        while (auto key = decoder.next()) {
            text += key->is_click()
                        ? "click(" + std::to_string(key->row) + "," + std::to_string(key->column) + ")"
                        : show({*key});
        }
    };
    for (unsigned char c : bytes) {
        decoder.add(c);
        take();
    }
    if (decoder.pending()) decoder.timeout();
    take();
    return text;
}

TEST(KeyDecoder, MouseReportsBecomeClicksOfTheLeftButtonOnlyWhenAskedFor) {
    struct MouseCase {
        std::string_view bytes;
        std::string_view shown;
    };
    const MouseCase cases[] = {
        {"\x1b[<0;10;5Mz", "click(5,10)[122]"},            // press: column 10, row 5
        {"\x1b[<0;10;5mz", "[122]"},                       // release: nothing
        {"\x1b[<4;300;2M", "click(2,300)"},                // with Shift, beyond column 255
        {"\x1b[<2;10;5M\x1b[<1;1;1M", ""},                 // right and middle buttons
        {"\x1b[<32;10;5M\x1b[<64;1;1M\x1b[<65;1;1M", ""},  // motion and the wheel
        {"\x1b[<0;0;5M\x1b[<0;10M\x1b[<0;1;2;3M", ""},     // no cell, too few or many numbers
        {"\x1b[200~\x1b[<0;1;1M\x1b[201~", ""},            // inside pasted text
        {"\x1b[<0;3;4M\x1b[A", "click(4,3)[0,72]"},        // and keys go on after it
    };
    for (const MouseCase& c : cases) EXPECT_EQ(decode_with_mouse(c.bytes), c.shown) << bytes_shown(c.bytes);
    // Not asked for: consumed whole, as every unknown report.
    EXPECT_EQ(show(decode("\x1b[<0;10;5Mz")), show({normal('z')}));
}

}  // namespace
