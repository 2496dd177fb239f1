#include "menu/main_menu.hpp"
#include "platform/program_main.hpp"

int main() {
    return platform::program_main("menu", [](console::Console& console) { menu::run(console); });
}
