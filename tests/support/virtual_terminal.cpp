/*
 * Drives a libvterm terminal and translates its state for the tests. Bytes go in through feed;
 * while libvterm parses them it calls back into State, which records the screen buffer and cursor
 * visibility in the owning object and passes replies to on_reply. Cells and the cursor position
 * are instead fetched from libvterm on request, and row_text, screen_text and contains all build
 * on cell.
 */
#include "virtual_terminal.hpp"

#include <vterm.h>

namespace test_support {
namespace {

// The emulator reads back what the platform's renderer encoded, so the text
// it gives the tests is encoded here on its own, not with the platform's
// encoder: a fault there cannot cancel itself out in the comparison.
void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        // U+2554, for example, becomes the bytes E2 95 94.
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace

struct VirtualTerminal::State {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    // libvterm keeps a pointer to this table, so it has to live as long as the terminal does.
    VTermScreenCallbacks callbacks{};
    VirtualTerminal* owner = nullptr;

    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<State*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) self->owner->alternate_screen_ = value->boolean != 0;
        if (prop == VTERM_PROP_CURSORVISIBLE) self->owner->cursor_visible_ = value->boolean != 0;
        return 1;
    }

    static void output(const char* bytes, std::size_t length, void* user) {
        auto* self = static_cast<State*>(user);
        // Replies are dropped while no receiver is set.
        if (self->owner->on_reply) self->owner->on_reply(std::string_view(bytes, length));
    }
};

VirtualTerminal::VirtualTerminal(int rows, int cols) : state_(new State), rows_(rows), cols_(cols) {
    // The reset below already reports properties through settermprop, which writes through this
    // pointer, so it must be set first.
    state_->owner = this;
    state_->vt = vterm_new(rows, cols);
    vterm_set_utf8(state_->vt, 1);
    vterm_output_set_callback(state_->vt, &State::output, state_);
    state_->screen = vterm_obtain_screen(state_->vt);
    state_->callbacks.settermprop = &State::settermprop;
    vterm_screen_set_callbacks(state_->screen, &state_->callbacks, state_);
    // Without this libvterm refuses the switch to the alternate screen, and alternate_screen_
    // would stay false.
    vterm_screen_enable_altscreen(state_->screen, 1);
    vterm_screen_reset(state_->screen, 1);
}

VirtualTerminal::~VirtualTerminal() {
    vterm_free(state_->vt);
    delete state_;
}

void VirtualTerminal::feed(std::string_view bytes) {
    vterm_input_write(state_->vt, bytes.data(), bytes.size());
}

void VirtualTerminal::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(state_->vt, rows, cols);
}

TermCellView VirtualTerminal::cell(int row, int col) const {
    VTermScreenCell c{};
    TermCellView view;
    // A position outside the screen gives the default view, a blank.
    if (!vterm_screen_get_cell(state_->screen, VTermPos{row - 1, col - 1}, &c)) return view;
    view.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    auto colour = [this](VTermColor colour, bool background) {
        TermColour result;
        // The default and index flags must be read before the conversion, which overwrites the
        // colour with plain RGB. The lambda works on its own copy, so the cell keeps its colour.
        result.is_default =
            background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour);
        result.indexed = VTERM_COLOR_IS_INDEXED(&colour);
        if (result.indexed) result.index = colour.indexed.idx;
        vterm_screen_convert_color_to_rgb(state_->screen, &colour);
        result.r = colour.rgb.red;
        result.g = colour.rgb.green;
        result.b = colour.rgb.blue;
        return result;
    };
    view.fg = colour(c.fg, false);
    view.bg = colour(c.bg, true);
    view.blink = c.attrs.blink != 0;
    view.bold = c.attrs.bold != 0;
    view.reverse = c.attrs.reverse != 0;
    return view;
}

CursorView VirtualTerminal::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(state_->vt), &pos);
    return {pos.row + 1, pos.col + 1, cursor_visible_};
}

std::string VirtualTerminal::row_text(int row) const {
    std::string text;
    std::size_t kept = 0;
    for (int col = 1; col <= cols_; ++col) {
        char32_t ch = cell(row, col).ch;
        append_utf8(text, ch);
        // Remembers the length in bytes, not columns, up to the last character that is not blank.
        // A row of "A", U+2554 and two blanks grows to 6 bytes and is cut back to 4.
        if (ch != U' ') kept = text.size();
    }
    text.resize(kept);
    return text;
}

std::string VirtualTerminal::screen_text() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += row_text(row);
        text += '\n';
    }
    return text;
}

bool VirtualTerminal::contains(std::string_view text) const {
    for (int row = 1; row <= rows_; ++row) {
        // Each row is searched on its own, so a text that spans two rows is not found, nor one
        // that needs the blanks dropped at a row's end.
        if (row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace test_support
