// Turns frames into terminal output. Keeps a shadow of what the terminal
// shows and writes only the cells that changed, with the shortest cursor
// moves, only the SGR parameters that differ from the last ones sent, and
// erase sequences for runs of blanks where the terminal erases in the
// current colours. Characters the terminal cannot show (without UTF-8) go
// out as its line-drawing characters or as ASCII.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "terminal/colour.hpp"
#include "terminal/terminal_caps.hpp"
#include "terminal/terminal_frame.hpp"

namespace terminal {

class Renderer {
public:
    explicit Renderer(const TerminalCapabilities& caps);
    /// A renderer for an ANSI terminal with UTF-8 that erases in the current
    /// colours, as the terminals of today do.
    explicit Renderer(ColourMode mode);

    /// The bytes that change the terminal from what it shows to `target`;
    /// empty when nothing changed. `target` has the terminal's size; a new
    /// size repaints every cell.
    [[nodiscard]] std::string render(const Frame& target);

    /// Forgets what the terminal shows (after a resize, a suspension, or when
    /// another program drew on it): the next render paints every cell.
    void invalidate();

private:
    [[nodiscard]] Pen terminal_pen(const Pen& pen);
    [[nodiscard]] Rgb terminal_colour(Rgb colour);
    [[nodiscard]] TermCell shown_cell(const Frame& target, int row, int col);
    /// Whether erasing with this pen gives exactly blanks in it.
    [[nodiscard]] bool erases_as(const Pen& pen) const;
    /// Whether the terminal shows `have` as it should show `want`.
    [[nodiscard]] bool looks_alike(const TermCell& have, const TermCell& want, bool picture) const;
    void move_to(std::string& out, int row, int col);
    void set_pen(std::string& out, const Pen& pen);
    void put_character(std::string& out, char32_t ch);
    /// Whether a character goes out as itself, in one byte, with no switch
    /// of character set.
    [[nodiscard]] bool plain_character(char32_t ch) const;
    void leave_line_drawing(std::string& out);
    /// After the cell at (row, col) was written: the cells after it that are
    /// to show the same, by repeating it where that costs less (terminfo
    /// rep). The column of the last cell written.
    int repeat_written(std::string& out, const Frame& target, int row, int col);
    /// The cells that show the picture cell `want`, drawn after `pen`.
    [[nodiscard]] std::vector<TermCell> picture_forms(const TermCell& want,
                                                      const std::optional<Pen>& pen) const;
    /// The bytes of a cell after `pen`.
    [[nodiscard]] std::size_t form_cost(const std::optional<Pen>& pen, const TermCell& form) const;
    /// Writes one changed cell of a picture in the form that costs fewest
    /// bytes, together with the `next` cell to be written after it.
    void put_picture_cell(std::string& out, const TermCell& want, const std::optional<TermCell>& next);

    TerminalCapabilities caps_;
    Frame shadow_;
    bool shadow_valid_ = false;
    std::optional<Pen> pen_;
    bool cursor_known_ = false;
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    std::optional<bool> cursor_visible_;
    std::optional<bool> cursor_block_;  // the shape last sent, where the terminal has shapes
    std::optional<bool> line_drawing_on_;
    bool line_drawing_enabled_ = false;
    std::optional<Frame::Image> image_;
    std::string pending_erase_;  // takes away an image the terminal may still show
    std::unordered_map<std::uint32_t, Rgb> colour_cache_;
};

}  // namespace terminal
