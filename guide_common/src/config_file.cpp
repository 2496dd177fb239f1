/*
 * Reads one number from the configuration file and turns it into the colour palette, opening the
 * file anew on each call.
 */
#include "guide_common/config_file.hpp"

#include "console/system_files.hpp"
#include "guide_common/data_file.hpp"

namespace guide_common {

float read_colour_flag(console::Console& console) {
    datafile::DataFileReader file = open_data_file(console, console::config_file_name);
    return file.read_number();
}

Palette load_palette(console::Console& console) {
    return palette_from_flag(read_colour_flag(console));
}

}  // namespace guide_common
