#include "guide_common/list_selector.hpp"

#include <algorithm>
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

namespace {

/// What a key does on a list. `up`, `first`, `last` and `click` come only in
/// the modern key style (Down and j count as `space`).
enum class SelectorKey { space, enter, escape, other, up, first, last, click };

/// A key on a list; for a click, the item clicked (0: none).
struct SelectorInput {
    SelectorKey key = SelectorKey::other;
    int item = 0;
};

void draw_items(console::Screen& screen, const Palette& palette, const ListInstance& list, int current) {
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
}

/// The modern keys that move the marker.
SelectorInput modern_key(const console::Key& key) {
    namespace sc = console::scan_code;
    if (key.is_extended()) {
        switch (key.scan) {
            case sc::down:
                return {SelectorKey::space};
            case sc::up:
                return {SelectorKey::up};
            case sc::home:
            case sc::page_up:
                return {SelectorKey::first};
            case sc::end:
            case sc::page_down:
                return {SelectorKey::last};
            default:
                return {SelectorKey::other};
        }
    }
    if (key.code == 'j') return {SelectorKey::space};
    if (key.code == 'k') return {SelectorKey::up};
    return {SelectorKey::other};
}

/// The item whose row is `row` and whose marker or text covers `column`; 0 for none.
int clicked_item(const ListInstance& list, int row, int column) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.rows.at(i) != row) continue;
        const int text = item_column(list, list.items[i]);
        const int from = std::min(list.marker_column, text);
        const int to = text + static_cast<int>(list.items[i].size()) - 1;
        if (column >= from && column <= to) return static_cast<int>(i) + 1;
    }
    return 0;
}

/// The key wait of a list, classified. In the modern key style Up/k, Down/j,
/// Home/PgUp, End/PgDn and clicks count too; otherwise only SPACE, ENTER and ESC.
SelectorInput read_selector_input(console::Console& console, const ListInstance& list) {
    const console::Key key = console.key_wait_or_click();
    if (key.is_click()) return {SelectorKey::click, clicked_item(list, key.row, key.column)};
    if (!key.is_extended()) {
        switch (key.code) {
            case console::key_code::space:
                return {SelectorKey::space};
            case console::key_code::enter:
                return {SelectorKey::enter};
            case console::key_code::escape:
                return {SelectorKey::escape};
            default:
                break;
        }
    }
    return console.modern_keys() ? modern_key(key) : SelectorInput{SelectorKey::other};
}

}  // namespace

int next_item(int current, int count, int skip) {
    int item = current;
    for (int step = 0; step < count; ++step) {
        item = item % count + 1;
        if (item != skip) return item;
    }
    return current;  // no other item to move to
}

int previous_item(int current, int count, int skip) {
    int item = current;
    for (int step = 0; step < count; ++step) {
        item = (item + count - 2) % count + 1;
        if (item != skip) return item;
    }
    return current;
}

int run_selector(console::Console& console, const Palette& palette, const ListInstance& list, int first,
                 int skip) {
    const int count = static_cast<int>(list.items.size());
    int current = first;
    if (current == skip) current = next_item(current, count, skip);
    for (;;) {
        draw_items(console.screen(), palette, list, current);
        const SelectorInput input = read_selector_input(console, list);
        switch (input.key) {
            case SelectorKey::space:
                current = next_item(current, count, skip);
                break;
            case SelectorKey::up:
                current = previous_item(current, count, skip);
                break;
            case SelectorKey::first:
                current = next_item(count, count, skip);
                break;
            case SelectorKey::last:
                current = previous_item(1, count, skip);
                break;
            case SelectorKey::click:
                if (input.item == 0 || input.item == skip) break;
                if (input.item == current) return current;  // a second click: ENTER
                current = input.item;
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
