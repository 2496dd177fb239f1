// Turns frames into terminal output. Keeps a shadow of what the terminal
// shows and writes only the cells that changed, with the shortest cursor
// moves and only the SGR parameters that differ from the last ones sent.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/colour.hpp"
#include "platform/terminal_frame.hpp"

namespace platform {

class Renderer {
public:
    explicit Renderer(ColourMode mode) : mode_(mode) {}

    [[nodiscard]] ColourMode mode() const { return mode_; }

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
    void move_to(std::string& out, int row, int col);

    ColourMode mode_;
    Frame shadow_;
    bool shadow_valid_ = false;
    std::optional<Pen> pen_;
    bool cursor_known_ = false;
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    std::optional<bool> cursor_visible_;
    std::unordered_map<std::uint32_t, Rgb> colour_cache_;
};

}  // namespace platform
