/*
 * Opens a named input and wraps it in a reader that also receives the program's name.
 */
#include "guide_common/data_file.hpp"

namespace guide_common {

datafile::DataFileReader open_data_file(console::Console& console, std::string_view name) {
    return {console.open_input(name), console.program_name()};
}

// The callback holds the console by reference, so the console must outlive the reader.
datafile::DataFileReader open_presenting_data_file(console::Console& console, std::string_view name) {
    return {console.open_input(name), console.program_name(), [&console] { console.sync(); }};
}

}  // namespace guide_common
