#include "terminal/renderer.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "terminal/blocks.hpp"
#include "terminal/cp437.hpp"

namespace terminal {
namespace {

void append_number(std::string& out, int n) {
    out += std::to_string(n);
}

/// CSI n <final>, with n left out when it is 1.
std::string csi_count(int n, char final) {
    std::string s = "\x1b[";
    if (n != 1) s += std::to_string(n);
    s += final;
    return s;
}

std::string cursor_position(int row, int col) {
    std::string s = "\x1b[";
    if (row != 0 || col != 0) {
        append_number(s, row + 1);
        if (col != 0) {
            s += ';';
            append_number(s, col + 1);
        }
    }
    s += 'H';
    return s;
}

int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}

/// The colour of each quarter of a cell of block characters; nullopt for
/// any other character.
std::optional<std::array<Rgb, 4>> quarter_colours(const TermCell& cell) {
    std::optional<int> quarters = quarters_of(cell.ch);
    if (!quarters) return std::nullopt;
    std::array<Rgb, 4> colours{};
    for (int i = 0; i < 4; ++i)
        colours[static_cast<std::size_t>(i)] = (*quarters >> i) & 1 ? cell.pen.fg : cell.pen.bg;
    return colours;
}

/// The one colour a cell shows all over, if it does: a blank in its
/// background, and in a picture also a block character whose quarters all
/// have one colour.
std::optional<Rgb> solid_colour(const TermCell& cell, bool picture) {
    if (cell.pen.blink) return std::nullopt;
    if (cell.ch == U' ') return cell.pen.bg;
    if (!picture) return std::nullopt;
    std::optional<std::array<Rgb, 4>> colours = quarter_colours(cell);
    if (!colours) return std::nullopt;
    for (const Rgb& c : *colours) {
        if (!(c == (*colours)[0])) return std::nullopt;
    }
    return (*colours)[0];
}

}  // namespace

Renderer::Renderer(const TerminalCapabilities& caps) : caps_(caps) {}

namespace {

TerminalCapabilities ansi_terminal(ColourMode mode) {
    TerminalCapabilities caps;
    caps.colour_mode = mode;
    caps.back_colour_erase = true;
    caps.erase_characters = true;
    caps.repeat_character = true;
    return caps;
}

}  // namespace

Renderer::Renderer(ColourMode mode) : Renderer(ansi_terminal(mode)) {}

void Renderer::invalidate() {
    shadow_valid_ = false;
    pen_.reset();
    cursor_known_ = false;
    cursor_visible_.reset();
    cursor_block_.reset();
    line_drawing_on_.reset();
    line_drawing_enabled_ = false;
    if (image_) {
        pending_erase_ += image_->erase;
        image_.reset();
    }
}

Rgb Renderer::terminal_colour(Rgb colour) {
    if (caps_.colour_mode == ColourMode::truecolor) return colour;
    std::uint32_t key = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    auto it = colour_cache_.find(key);
    if (it != colour_cache_.end()) return it->second;
    Rgb shown = quantize(Pen{colour, colour, false},
                         caps_.colour_mode == ColourMode::monochrome ? ColourMode::ansi16 : caps_.colour_mode)
                    .fg;
    colour_cache_.emplace(key, shown);
    return shown;
}

Pen Renderer::terminal_pen(const Pen& pen) {
    Pen shown{terminal_colour(pen.fg), terminal_colour(pen.bg), pen.blink};
    // Without colours, and with eight (their backgrounds dark), the pen
    // as a whole decides what is shown.
    const bool whole = caps_.colour_mode == ColourMode::monochrome || caps_.colour_mode == ColourMode::ansi8;
    return whole ? quantize(shown, caps_.colour_mode) : shown;
}

TermCell Renderer::shown_cell(const Frame& target, int row, int col) {
    const TermCell& cell = target.at(row, col);
    return {cell.ch, terminal_pen(cell.pen)};
}

bool Renderer::erases_as(const Pen& pen) const {
    if (pen.blink) return false;
    // Without colours the background is the terminal's own unless the cell
    // is in reverse video, and erasing gives the terminal's own background.
    if (caps_.colour_mode == ColourMode::monochrome) return pen.bg == Rgb{};
    return caps_.back_colour_erase;
}

bool Renderer::looks_alike(const TermCell& have, const TermCell& want, bool picture) const {
    if (have == want) return true;
    if (!picture || have.pen.blink || want.pen.blink) return false;
    std::optional<std::array<Rgb, 4>> a = quarter_colours(have);
    std::optional<std::array<Rgb, 4>> b = quarter_colours(want);
    return a && b && *a == *b;
}

bool Renderer::plain_character(char32_t ch) const {
    if (caps_.charset == CharacterSet::utf8) return true;
    if (ch < 32 || ch > 126) return false;
    return caps_.charset == CharacterSet::ascii || ch == U' ' || line_drawing_on_ == false;
}

void Renderer::leave_line_drawing(std::string& out) {
    if (caps_.charset != CharacterSet::line_drawing || line_drawing_on_ == false) return;
    out += caps_.line_drawing.exit;
    line_drawing_on_ = false;
}

void Renderer::put_character(std::string& out, char32_t ch) {
    if (caps_.charset == CharacterSet::utf8) {
        append_utf8(out, ch);
        return;
    }
    if (caps_.latin1 && ch >= 0xA0 && ch <= 0xFF) {
        leave_line_drawing(out);
        out += static_cast<char>(ch);
        return;
    }
    NarrowForm form = narrow_form(ch);
    char line = 0;
    if (caps_.charset == CharacterSet::line_drawing && form.line_drawing != 0) {
        line = caps_.line_drawing.map[static_cast<unsigned char>(form.line_drawing)];
    }
    if (line != 0) {
        if (line_drawing_on_ != true) {
            out += caps_.line_drawing.enter;
            line_drawing_on_ = true;
        }
        out += line;
        return;
    }
    // A blank is a blank in both sets.
    if (form.ascii != ' ') leave_line_drawing(out);
    out += form.ascii;
}

void Renderer::set_pen(std::string& out, const Pen& pen) {
    append_sgr(out, pen_, pen, caps_.colour_mode);
    pen_ = pen;
}

void Renderer::move_to(std::string& out, int row, int col) {
    if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) return;

    std::string best = cursor_position(row, col);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (cursor_known_) {
        // A move up or down, then one along the row, each the shortest.
        std::vector<std::string> vertical;
        if (row == cursor_row_) {
            vertical.emplace_back();
        } else if (row > cursor_row_) {
            vertical.push_back(csi_count(row - cursor_row_, 'B'));
            if (row - cursor_row_ < 4)
                vertical.emplace_back(static_cast<std::size_t>(row - cursor_row_), '\n');
        } else {
            vertical.push_back(csi_count(cursor_row_ - row, 'A'));
        }
        std::vector<std::string> horizontal;
        if (col == cursor_col_) horizontal.emplace_back();
        if (col > cursor_col_) horizontal.push_back(csi_count(col - cursor_col_, 'C'));
        if (col < cursor_col_) horizontal.push_back(csi_count(cursor_col_ - col, 'D'));
        if (col != cursor_col_) {
            horizontal.push_back(col == 0 ? std::string("\r") : csi_count(col + 1, 'G'));
            if (col > 0) horizontal.push_back("\r" + csi_count(col, 'C'));
        }
        for (const std::string& v : vertical) {
            for (const std::string& h : horizontal) consider(v + h);
        }
        if (row == cursor_row_ && col > cursor_col_) {
            // Writing the cells in between again (they are unchanged, so
            // the shadow holds them) is cheaper than a move when they are
            // few and already in the current pen.
            std::string gap;
            bool usable = pen_.has_value();
            for (int c = cursor_col_; usable && c < col; ++c) {
                const TermCell& cell = shadow_.at(row, c);
                if (!(cell.pen == *pen_) || !plain_character(cell.ch)) usable = false;
                append_utf8(gap, cell.ch);
                if (gap.size() >= best.size()) usable = false;
            }
            if (usable) consider(gap);
        }
    }
    out += best;
    cursor_known_ = true;
    cursor_row_ = row;
    cursor_col_ = col;
}

std::vector<TermCell> Renderer::picture_forms(const TermCell& want, const std::optional<Pen>& pen) const {
    std::vector<TermCell> forms;
    std::optional<int> quarters = quarters_of(want.ch);
    if (std::optional<Rgb> solid = solid_colour(want, true)) {
        // One colour all over: a blank in it, or a full block in it, with
        // the other colour of the pen left as it is.
        forms.push_back({U' ', Pen{pen ? pen->fg : *solid, *solid, false}});
        if (caps_.charset == CharacterSet::utf8)
            forms.push_back({block_with(15), Pen{*solid, pen ? pen->bg : *solid, false}});
    } else if (quarters) {
        forms.push_back(want);
        forms.push_back({block_with(15 - *quarters), Pen{want.pen.bg, want.pen.fg, false}});
    } else {
        forms.push_back(want);
    }
    return forms;
}

std::size_t Renderer::form_cost(const std::optional<Pen>& pen, const TermCell& form) const {
    std::string bytes;
    append_sgr(bytes, pen, form.pen, caps_.colour_mode);
    return bytes.size() + static_cast<std::size_t>(utf8_length(form.ch));
}

void Renderer::put_picture_cell(std::string& out, const TermCell& want, const std::optional<TermCell>& next) {
    // The form that costs least with the cheapest form of the next cell after it.
    std::vector<TermCell> forms = picture_forms(want, pen_);
    std::size_t best = 0;
    std::size_t best_cost = SIZE_MAX;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        std::size_t cost = form_cost(pen_, forms[i]);
        if (next) {
            std::size_t after = SIZE_MAX;
            for (const TermCell& form : picture_forms(*next, forms[i].pen)) {
                after = std::min(after, form_cost(forms[i].pen, form));
            }
            cost += after;
        }
        if (cost < best_cost) {
            best = i;
            best_cost = cost;
        }
    }
    set_pen(out, forms[best].pen);
    put_character(out, forms[best].ch);
    shadow_.at(cursor_row_, cursor_col_) = forms[best];
}

int Renderer::repeat_written(std::string& out, const Frame& target, int row, int col) {
    if (!caps_.repeat_character || caps_.charset != CharacterSet::utf8) return col;
    const TermCell written = shadow_.at(row, col);
    // Terminals and multiplexers disagree on repeating a character beyond
    // ASCII (some repeat only ASCII, some a byte of its UTF-8 form), and a
    // terminfo entry cannot tell which one is behind it: only ASCII is
    // repeated, every other run is written out.
    if (written.ch >= 0x80) return col;
    int end = col + 1;
    while (end < target.cols()) {
        TermCell next = shown_cell(target, row, end);
        if (!(target.picture ? looks_alike(written, next, true) : next == written)) break;
        ++end;
    }
    // A repeat that stops just before the last column leaves some
    // terminals waiting to wrap, as after writing the last column.
    if (end == target.cols() - 1) --end;
    int n = end - col - 1;
    if (n <= 0 || 3 + digits(n) >= n * utf8_length(written.ch)) return col;
    out += csi_count(n, 'b');
    for (int c = col + 1; c < end; ++c) shadow_.at(row, c) = written;
    return end - 1;
}

std::string Renderer::render(const Frame& target) {
    std::string out = std::move(pending_erase_);
    pending_erase_.clear();
    bool full = !shadow_valid_ || shadow_.rows() != target.rows() || shadow_.cols() != target.cols();

    bool image_changed =
        target.image.has_value() != image_.has_value() ||
        (target.image && (target.image->bytes != image_->bytes || target.image->row != image_->row ||
                          target.image->col != image_->col));
    if (image_changed && image_) {
        // What the image covered is drawn again.
        out += image_->erase;
        image_.reset();
        full = true;
    }

    bool hid_cursor = false;
    auto hide_cursor = [&] {
        if (!hid_cursor && cursor_visible_.value_or(true) && !caps_.cursor_hide.empty()) {
            // No cursor jumping about while the frame is drawn.
            out += caps_.cursor_hide;
            cursor_visible_ = false;
        }
        hid_cursor = true;
    };

    if (full) {
        shadow_ = Frame(target.rows(), target.cols());
        cursor_known_ = false;
        if (caps_.charset == CharacterSet::line_drawing && !line_drawing_enabled_) {
            out += caps_.line_drawing.enable;
            line_drawing_enabled_ = true;
        }
    }

    const bool picture = target.picture;
    for (int row = 0; row < target.rows(); ++row) {
        int col = 0;
        while (col < target.cols()) {
            TermCell want = shown_cell(target, row, col);
            if (!full && looks_alike(shadow_.at(row, col), want, picture)) {
                ++col;
                continue;
            }
            hide_cursor();

            // A run of blanks in one colour: erased where that costs less.
            if (std::optional<Rgb> solid = solid_colour(want, picture)) {
                Pen pen = picture ? Pen{pen_ ? pen_->fg : *solid, *solid, false} : want.pen;
                if (erases_as(pen)) {
                    int end = col + 1;
                    while (end < target.cols()) {
                        TermCell next = shown_cell(target, row, end);
                        if (picture ? solid_colour(next, true) != solid : !(next == want)) break;
                        ++end;
                    }
                    int n = end - col;
                    bool to_end = end == target.cols() && n >= 3;
                    if (to_end || (caps_.erase_characters && n > 2 * (3 + digits(n)))) {
                        move_to(out, row, col);
                        set_pen(out, pen);
                        out += to_end ? std::string("\x1b[K") : csi_count(n, 'X');
                        for (int c = col; c < end; ++c) shadow_.at(row, c) = TermCell{U' ', pen};
                        col = end;
                        continue;
                    }
                }
            }

            move_to(out, row, col);
            if (picture) {
                std::optional<TermCell> next;
                if (col + 1 < target.cols()) {
                    TermCell after = shown_cell(target, row, col + 1);
                    if (full || !looks_alike(shadow_.at(row, col + 1), after, true)) next = after;
                }
                put_picture_cell(out, want, next);
            } else {
                set_pen(out, want.pen);
                put_character(out, want.ch);
                shadow_.at(row, col) = want;
            }
            col = repeat_written(out, target, row, col);
            if (col + 1 < target.cols()) {
                cursor_col_ = col + 1;
            } else {
                cursor_known_ = false;  // the terminal may hold a pending wrap
            }
            ++col;
        }
    }
    shadow_valid_ = true;

    if (image_changed && target.image) {
        hide_cursor();
        move_to(out, target.image->row, target.image->col);
        leave_line_drawing(out);
        out += target.image->bytes;
        image_ = target.image;
        cursor_known_ = false;  // images may move the cursor
    }

    leave_line_drawing(out);
    const TermCursor& cursor = target.cursor;
    if (target.rows() > 0 && target.cols() > 0) {
        int row = std::min(std::max(cursor.row, 0), target.rows() - 1);
        int col = std::min(std::max(cursor.col, 0), target.cols() - 1);
        move_to(out, row, col);
    }
    if (caps_.cursor_shapes.available() && cursor_block_ != cursor.block) {
        out += cursor.block ? caps_.cursor_shapes.block : caps_.cursor_shapes.line;
        cursor_block_ = cursor.block;
    }
    // A terminal that cannot hide its cursor shows it where the program's is.
    if (cursor_visible_ != cursor.visible && !caps_.cursor_hide.empty()) {
        out += cursor.visible ? caps_.cursor_show : caps_.cursor_hide;
        cursor_visible_ = cursor.visible;
    }
    return out;
}

}  // namespace terminal
