#include "platform/program_arguments.hpp"
#include "platform/program_main.hpp"
#include "welcome/welcome.hpp"

int main(int argc, char** argv) {
    if (auto status = platform::answer_arguments(
            "welcome",
            "The data book's first program: it records in config.zvk whether the display shows\n"
            "colour, shows the title picture and starts the main menu.",
            argc, argv))
        return *status;
    return platform::program_main("welcome", [](console::Console& console) { welcome::run(console); });
}
