// What the terminal should show: a grid of cells of the terminal's size,
// each a Unicode character and a pen, where the cursor stands, and an image
// over the cells where the terminal shows images.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "terminal/colour.hpp"

namespace terminal {

struct TermCell {
    char32_t ch = U' ';
    Pen pen{};
    friend constexpr bool operator==(const TermCell&, const TermCell&) = default;
};

/// Rows and columns count from 0 here, as terminal positions.
struct TermCursor {
    int row = 0;
    int col = 0;
    bool visible = false;
    bool block = false;  ///< the larger block of inserting, else the ordinary cursor
    friend constexpr bool operator==(const TermCursor&, const TermCursor&) = default;
};

class Frame {
public:
    Frame() = default;
    Frame(int rows, int cols, const TermCell& fill = {})
        : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols), fill) {}

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] TermCell& at(int row, int col) { return cells_[index(row, col)]; }
    [[nodiscard]] const TermCell& at(int row, int col) const { return cells_[index(row, col)]; }

    TermCursor cursor{};
    /// The cells are a picture of block characters: any character that
    /// shows the same colours in each quarter of the cell may stand for it.
    bool picture = false;
    /// An image drawn over the cells from (row, col): the bytes that draw
    /// it, and the bytes that take it away again.
    struct Image {
        int row = 0;
        int col = 0;
        std::string bytes;
        std::string erase;
    };
    std::optional<Image> image;

private:
    [[nodiscard]] std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row * cols_ + col);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<TermCell> cells_;
};

}  // namespace terminal
