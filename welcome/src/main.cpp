/*
 * Starts the welcome program on the terminal by handing its name, description and entry point to
 * terminal::program_main.
 */
#include "terminal/program_main.hpp"
#include "welcome/welcome.hpp"

int main(int argc, char** argv) {
    return terminal::program_main(
        argc, argv, "welcome",
        "The data book's first program: it records in config.zvk whether the display\n"
        "shows colour, shows the title picture and starts the main menu.",
        welcome::run);
}
