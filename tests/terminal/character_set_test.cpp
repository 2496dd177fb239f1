// The PC character set on a Unicode terminal, and the PC colours on ANSI ones.
#include <set>

#include <gtest/gtest.h>

#include "terminal/colour.hpp"
#include "terminal/cp437.hpp"

namespace {

// Codes 0 and 32 both stand for a blank and are left out of the uniqueness check; the other 254
// must each give a different character, or the way back from character to code would be ambiguous.
TEST(CharacterSet, EveryCodeHasItsOwnCharacter) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        char32_t ch = terminal::cp437_to_unicode(static_cast<std::uint8_t>(code));
        EXPECT_GE(ch, U' ') << "code " << code << " would be a control character";
        // 0x7F to 0x9F are DEL and the C1 controls, which a terminal may act on instead of
        // drawing. Code 255 just passes, as U+00A0 is the first value after that range.
        EXPECT_FALSE(ch >= 0x7F && ch < 0xA0) << "code " << code;
        if (code != 0 && code != 32) {
            EXPECT_TRUE(seen.insert(ch).second) << "code " << code << " shown twice";
        }
    }
    EXPECT_EQ(terminal::cp437_to_unicode(0), U' ');
}

TEST(CharacterSet, TheCodesTheProgramsDrawWith) {
    struct Case {
        std::uint8_t code;
        char32_t ch;
    };
    const Case cases[] = {
        {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {200, U'\u255A'}, {201, U'\u2554'},
        {205, U'\u2550'}, {230, U'\u00B5'}, {196, U'\u2500'}, {219, U'\u2588'}, {176, U'\u2591'},
        {128, U'\u00C7'}, {225, U'\u00DF'}, {234, U'\u03A9'}, {241, U'\u00B1'}, {248, U'\u00B0'},
        {253, U'\u00B2'}, {255, U'\u00A0'}, {127, U'\u2302'}, {1, U'\u263A'},   {65, U'A'},
    };
    for (const Case& c : cases) EXPECT_EQ(terminal::cp437_to_unicode(c.code), c.ch) << "code " << int(c.code);
}

TEST(CharacterSet, TypedCharactersComeBackAsTheirCodes) {
    for (int code = 128; code < 256; ++code) {
        // The result is an optional: an empty one never equals a number, so a character without a
        // way back fails here too.
        auto back = terminal::unicode_to_cp437(terminal::cp437_to_unicode(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(back, code) << "code " << code;
    }
    // Starts at 1 because code 0 is shown as a blank, which is also what the space bar types.
    for (int code = 1; code < 32; ++code) {
        // Symbols of the control codes never turn into control keys.
        EXPECT_FALSE(terminal::unicode_to_cp437(terminal::cp437_to_unicode(static_cast<std::uint8_t>(code))));
    }
    // Code 230 is shown as U+00B5, so the loop above never tries this character: two characters
    // lead to the one code.
    EXPECT_EQ(terminal::unicode_to_cp437(U'\u03BC'), 230);  // Greek mu for the micro sign
    EXPECT_EQ(terminal::unicode_to_cp437(U'x'), 'x');
    EXPECT_FALSE(terminal::unicode_to_cp437(U'\u20AC'));
}

TEST(Colours, DosAndAnsiNumberRedAndBlueTheOtherWayRound) {
    // Bits 0 and 2 change places and the bright bit 3 stays: 3 (011) becomes 6 (110), and 9
    // becomes 12.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(terminal::ansi_index(pc), ansi[pc]) << "colour " << pc;
        EXPECT_EQ(terminal::nearest_vga(terminal::vga_colour(pc)), pc);
    }
}

TEST(Colours, SgrChangesOnlyWhatDiffers) {
    using terminal::ColourMode;
    using terminal::Pen;
    const Pen white_on_blue{terminal::vga_colour(15), terminal::vga_colour(1), false};
    const Pen yellow_on_blue{terminal::vga_colour(14), terminal::vga_colour(1), false};
    const Pen blinking = {yellow_on_blue.fg, yellow_on_blue.bg, true};
    struct Case {
        ColourMode mode;
        std::optional<Pen> from;
        Pen to;
        const char* sgr;
    };
    // Without a previous pen the sequence starts with a reset and names everything; with one, an
    // unchanged part is left out, so white to yellow on blue sends the foreground alone. In
    // ansi16, colour 14 is ANSI 11, sent as 90 + 3 = 93, and blue is ANSI 4, sent as 44.
    // Monochrome has bold for the bright foreground and reverse for the light background.
    const Case cases[] = {
        {ColourMode::truecolor, std::nullopt, white_on_blue, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
        {ColourMode::truecolor, white_on_blue, yellow_on_blue, "\x1b[38;2;255;255;85m"},
        {ColourMode::truecolor, yellow_on_blue, blinking, "\x1b[5m"},
        {ColourMode::truecolor, blinking, yellow_on_blue, "\x1b[25m"},
        {ColourMode::truecolor, white_on_blue, white_on_blue, ""},
        {ColourMode::palette256, std::nullopt, white_on_blue, "\x1b[0;38;5;231;48;5;19m"},
        {ColourMode::ansi16, std::nullopt, white_on_blue, "\x1b[0;97;44m"},
        {ColourMode::ansi16, white_on_blue, yellow_on_blue, "\x1b[93m"},
        {ColourMode::monochrome, std::nullopt, white_on_blue, "\x1b[0;1m"},
        {ColourMode::monochrome, std::nullopt, Pen{terminal::vga_colour(0), terminal::vga_colour(7), true},
         "\x1b[0;7;5m"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, since the function appends to what the string already holds.
        std::string out;
        terminal::append_sgr(out, c.from, c.to, c.mode);
        EXPECT_EQ(out, c.sgr);
    }
}

}  // namespace
