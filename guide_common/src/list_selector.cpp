#include "guide_common/list_selector.hpp"

#include <cmath>

namespace guide_common {

int item_column(const ListInstance& list, std::string_view item) {
    if (list.text_column != 0) return list.text_column;
    // 40 minus half the length, rounded to the nearest integer, halves away from zero.
    return static_cast<int>(std::round(40.0 - static_cast<double>(item.size()) / 2.0));
}

ListInstance name_list(std::span<const std::string_view> names, int count, std::span<const int> rows,
                       int marker_column, int text_column) {
    ListInstance list;
    list.marker_column = marker_column;
    list.text_column = text_column;
    for (int item = 1; item <= count; ++item) {
        list.items.push_back(names[static_cast<std::size_t>(item)]);
        list.rows.push_back(rows[static_cast<std::size_t>(item)]);
    }
    return list;
}

ListInstance name_list(std::span<const std::string_view> names, int count, const ListGeometry& geometry) {
    return name_list(names, count, geometry.rows, geometry.marker_column, geometry.text_column);
}

SelectorKey selector_pass(console::Console& console, const Palette& palette, const ListInstance& list,
                          int current) {
    console::Screen& screen = console.screen();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        const int row = list.rows.at(i);
        const bool is_current = item == current;
        const int colour = is_current ? palette.light_blue : palette.yellow;
        screen.set_colour(colour, palette.white);
        screen.locate(row, list.marker_column);
        screen.print(is_current ? "--->" : "    ");
        screen.locate(row, item_column(list, list.items[i]));
        screen.print(list.items[i]);
    }
    const console::Key key = console.key_wait();
    if (key.is_extended()) return SelectorKey::other;
    switch (key.code) {
        case console::key_code::space:
            return SelectorKey::space;
        case console::key_code::enter:
            return SelectorKey::enter;
        case console::key_code::escape:
            return SelectorKey::escape;
        default:
            return SelectorKey::other;
    }
}

int next_item(int current, int count, int skip) {
    int item = current;
    for (int step = 0; step < count; ++step) {
        item = item % count + 1;
        if (item != skip) return item;
    }
    return current;  // no other item to move to
}

int run_selector(console::Console& console, const Palette& palette, const ListInstance& list, int first,
                 int skip) {
    const int count = static_cast<int>(list.items.size());
    int current = first;
    if (current == skip) current = next_item(current, count, skip);
    for (;;) {
        switch (selector_pass(console, palette, list, current)) {
            case SelectorKey::space:
                current = next_item(current, count, skip);
                break;
            case SelectorKey::enter:
                return current;
            case SelectorKey::escape:
                return 0;
            case SelectorKey::other:
                break;
        }
    }
}

}  // namespace guide_common
