// The benchmark's reference: a minimal curses program that draws a screen
// read from a cell dump (as terminal_bytes writes it) and waits for a key.
// It shows what curses sends a terminal for the same screen.
//   curses_menu DUMP_FILE
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <utility>

#include <curses.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: curses_menu DUMP_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    int rows = 0;
    int cols = 0;
    int cursor_row = 0;
    int cursor_col = 0;
    int cursor_visible = 0;
    if (!(in >> rows >> cols >> cursor_row >> cursor_col >> cursor_visible)) {
        std::cerr << "curses_menu: bad dump\n";
        return 1;
    }
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    curs_set(cursor_visible);
    std::map<std::pair<int, int>, short> pairs;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            unsigned long ch = 0;
            int fg = 0;
            int bg = 0;
            int blink = 0;
            in >> ch >> fg >> bg >> blink;
            auto [it, added] = pairs.try_emplace({fg, bg}, static_cast<short>(pairs.size() + 1));
            if (added) init_pair(it->second, static_cast<short>(fg), static_cast<short>(bg));
            wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
            cchar_t cell;
            setcchar(&cell, text, blink ? A_BLINK : A_NORMAL, it->second, nullptr);
            mvadd_wch(row, col, &cell);
        }
    }
    move(cursor_row, cursor_col);
    refresh();
    getch();
    endwin();
    return 0;
}
