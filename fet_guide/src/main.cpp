#include "fet_guide/fet_guide.hpp"
#include "platform/program_arguments.hpp"
#include "platform/program_main.hpp"

int main(int argc, char** argv) {
    if (auto status = platform::answer_arguments(
            "fet_guide",
            "The FET guide: look-up by part number, cross reference, characteristic\n"
            "search and information pages for the FETs.",
            argc, argv))
        return *status;
    return platform::program_main("fet_guide", [](console::Console& console) { fet_guide::run(console); });
}
