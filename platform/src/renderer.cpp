/*
 * Produces the bytes that turn what the terminal shows into a target frame, sending only the cells
 * that differ. The shadow frame, the pen and the cursor state record what the terminal holds once
 * the returned bytes are written, and render updates them as it appends. The caller must therefore
 * write each returned string in full and in order, and call invalidate when something else has
 * changed the terminal.
 */
#include "platform/renderer.hpp"

#include <algorithm>
#include <string>

#include "platform/cp437.hpp"

namespace platform {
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

// Takes zero-based positions and leaves out trailing parameters of 1, the default: (0, 0) gives
// ESC[H, (4, 0) gives ESC[5H and (0, 9) gives ESC[1;10H.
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

}  // namespace

void Renderer::invalidate() {
    shadow_valid_ = false;
    pen_.reset();
    cursor_known_ = false;
    cursor_visible_.reset();
}

Rgb Renderer::terminal_colour(Rgb colour) {
    if (mode_ == ColourMode::truecolor) return colour;
    // The key holds the colour but not the mode, so cached results are valid for one mode_ only.
    std::uint32_t key = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    auto it = colour_cache_.find(key);
    if (it != colour_cache_.end()) return it->second;
    Rgb shown =
        quantize(Pen{colour, colour, false}, mode_ == ColourMode::monochrome ? ColourMode::ansi16 : mode_).fg;
    colour_cache_.emplace(key, shown);
    return shown;
}

Pen Renderer::terminal_pen(const Pen& pen) {
    Pen shown{terminal_colour(pen.fg), terminal_colour(pen.bg), pen.blink};
    // The cache works on single colours, so the monochrome step, which takes the pen as a whole,
    // has to come after it.
    return mode_ == ColourMode::monochrome ? quantize(shown, mode_) : shown;
}

void Renderer::move_to(std::string& out, int row, int col) {
    if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) return;

    std::string best = cursor_position(row, col);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (cursor_known_) {
        if (row == cursor_row_) {
            if (col > cursor_col_) {
                consider(csi_count(col - cursor_col_, 'C'));
                // Writing the cells in between again (they are unchanged, so
                // the shadow holds them) is cheaper than a move when they are
                // few and already in the current pen.
                std::string gap;
                // From column 10 to column 12 of row 4, the absolute move takes 7 bytes and ESC[2C
                // takes 4, but two ASCII characters take 2 and win.
                bool usable = pen_.has_value();
                for (int c = cursor_col_; usable && c < col; ++c) {
                    const TermCell& cell = shadow_.at(row, c);
                    if (!(cell.pen == *pen_)) usable = false;
                    append_utf8(gap, cell.ch);
                    if (gap.size() >= best.size()) usable = false;
                }
                if (usable) consider(gap);
            } else {
                consider(csi_count(cursor_col_ - col, 'D'));
                consider(col == 0 ? std::string("\r") : csi_count(col + 1, 'G'));
            }
        } else if (row > cursor_row_) {
            std::string down(static_cast<std::size_t>(row - cursor_row_), '\n');
            // A line feed keeps the column only while the terminal driver adds no carriage return
            // to it.
            if (col == cursor_col_) consider(down);
            if (col == 0) consider("\r" + down);
            if (col == cursor_col_) consider(csi_count(row - cursor_row_, 'B'));
        } else if (col == cursor_col_) {
            consider(csi_count(cursor_row_ - row, 'A'));
        }
    }
    out += best;
    cursor_known_ = true;
    cursor_row_ = row;
    cursor_col_ = col;
}

std::string Renderer::render(const Frame& target) {
    std::string out;
    bool full = !shadow_valid_ || shadow_.rows() != target.rows() || shadow_.cols() != target.cols();
    if (full) {
        shadow_ = Frame(target.rows(), target.cols());
        cursor_known_ = false;
    }

    bool hid_cursor = false;
    for (int row = 0; row < target.rows(); ++row) {
        for (int col = 0; col < target.cols(); ++col) {
            TermCell want{target.at(row, col).ch, terminal_pen(target.at(row, col).pen)};
            TermCell& have = shadow_.at(row, col);
            // On a full repaint the fresh shadow may equal the wanted cell while the terminal
            // shows something else, so the comparison is skipped.
            if (!full && have == want) continue;
            if (!hid_cursor && cursor_visible_.value_or(true)) {
                // No cursor jumping about while the frame is drawn.
                out += "\x1b[?25l";
                cursor_visible_ = false;
            }
            hid_cursor = true;
            // The move comes before the pen change because move_to may write cells again in the
            // pen still set.
            move_to(out, row, col);
            append_sgr(out, pen_, want.pen, mode_);
            pen_ = want.pen;
            append_utf8(out, want.ch);
            have = want;
            if (col + 1 < target.cols()) {
                cursor_col_ = col + 1;
            } else {
                cursor_known_ = false;  // the terminal may hold a pending wrap
            }
        }
    }
    shadow_valid_ = true;

    const TermCursor& cursor = target.cursor;
    if (target.rows() > 0 && target.cols() > 0) {
        int row = std::min(std::max(cursor.row, 0), target.rows() - 1);
        int col = std::min(std::max(cursor.col, 0), target.cols() - 1);
        move_to(out, row, col);
    }
    // An empty cursor_visible_ differs from both true and false, so an unknown state is sent anew.
    if (cursor_visible_ != cursor.visible) {
        out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
        cursor_visible_ = cursor.visible;
    }
    return out;
}

}  // namespace platform
