// The list selector with its "--->" marker, used by every menu and list.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console_session.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// Where a list stands on the screen. Items count from 1.
struct ListInstance {
    std::vector<std::string_view> items;
    std::vector<int> rows;  ///< row of each item
    int marker_column = 0;
    int text_column = 0;  ///< 0: centred, 40 minus half the item's length rounded
};

/// Where a list of a guide stands: the row of each item by item number
/// (entry 0 unused), the marker column and the text column (0: centred).
struct ListGeometry {
    std::span<const int> rows;
    int marker_column = 0;
    int text_column = 0;
};

/// A list of the names `names[1]` to `names[count]` on the rows `rows[1]`
/// to `rows[count]` (entry 0 of both is never listed).
[[nodiscard]] ListInstance name_list(std::span<const std::string_view> names, int count,
                                     std::span<const int> rows, int marker_column, int text_column);
[[nodiscard]] ListInstance name_list(std::span<const std::string_view> names, int count,
                                     const ListGeometry& geometry);

/// The column an item's text starts at.
[[nodiscard]] int item_column(const ListInstance& list, std::string_view item);

/// The item after `current` with wrap-around, passing over `skip` (0: none).
[[nodiscard]] int next_item(int current, int count, int skip = 0);
/// The item before `current` with wrap-around, passing over `skip` (0: none).
[[nodiscard]] int previous_item(int current, int count, int skip = 0);

/// Runs passes until ENTER or ESC; returns the chosen item, or 0 for ESC.
/// `first` is the starting item; `skip` an item the marker never rests on.
/// In the modern key style the marker also moves up (Up, k), to the first
/// (Home, PgUp) and last (End, PgDn) item, and to an item clicked; a click
/// on the marked item chooses it. Every move draws as SPACE's does.
int run_selector(console::Console& console, const Palette& palette, const ListInstance& list, int first,
                 int skip = 0);

}  // namespace guide_common
