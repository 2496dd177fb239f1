/*
 * Hands the guide's body to program_main(), whose result becomes the exit status.
 */
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "terminal/program_main.hpp"

int main(int argc, char** argv) {
    return terminal::program_main(
        argc, argv, "dynavolt_guide",
        "The DYNAVOLT guide: look-up by part number, cross reference, characteristic\n"
        "search and information pages for the DYNAVOLT power MOSFETs.",
        dynavolt_guide::run);
}
