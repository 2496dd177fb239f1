#include "menu/main_menu.hpp"
#include "platform/program_arguments.hpp"
#include "platform/program_main.hpp"

int main(int argc, char** argv) {
    if (auto status = platform::answer_arguments(
            "menu", "The data book's MAIN MENU: the FET guide, the DYNAVOLT guide, or leave.", argc, argv))
        return *status;
    return platform::program_main("menu", [](console::Console& console) { menu::run(console); });
}
