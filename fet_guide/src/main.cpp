/*
 * Passes the command line, the program's name, a description and the guide's run function to
 * program_main, whose result becomes the exit status.
 */
#include "fet_guide/fet_guide.hpp"
#include "terminal/program_main.hpp"

int main(int argc, char** argv) {
    return terminal::program_main(argc, argv, "fet_guide",
                                  "The FET guide: look-up by part number, cross reference, characteristic\n"
                                  "search and information pages for the FETs.",
                                  fet_guide::run);
}
