#include "dynavolt_guide/dynavolt_guide.hpp"
#include "platform/program_arguments.hpp"
#include "platform/program_main.hpp"

int main(int argc, char** argv) {
    if (auto status = platform::answer_arguments(
            "dynavolt_guide",
            "The DYNAVOLT guide: look-up by part number, cross reference, characteristic\n"
            "search and information pages for the DYNAVOLT power MOSFETs.",
            argc, argv))
        return *status;
    return platform::program_main("dynavolt_guide", [](console::Console& c) { dynavolt_guide::run(c); });
}
