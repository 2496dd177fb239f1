#include "menu/main_menu.hpp"
#include "terminal/program_main.hpp"

int main(int argc, char** argv) {
    return terminal::program_main(argc, argv, "menu",
                                  "The data book's MAIN MENU: the FET guide, the DYNAVOLT guide, or leave.",
                                  menu::run);
}
