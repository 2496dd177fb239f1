// Everything a terminal shows of the PC screen at one moment: every cell with
// its colours, and the cursor; for telling that a key changed nothing, or
// that two ways drew the same screen.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "pty_harness.hpp"

namespace test_support {

struct Snapshot {
    using Cell = std::tuple<char32_t, std::uint32_t, std::uint32_t, bool>;
    std::vector<Cell> cells;  ///< rows 1-25, columns 1-80
    int cursor_row = 0;
    int cursor_column = 0;
    bool operator==(const Snapshot&) const = default;
};

[[nodiscard]] Snapshot snapshot(const PtyProgram& p);

}  // namespace test_support
