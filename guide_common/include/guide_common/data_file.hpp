// The data files as the programs open them: through the console, so that the
// screen is presented before the file is touched and errors name the program.
#pragma once

#include <string_view>

#include "console/console_session.hpp"
#include "datafile/data_file_reader.hpp"

namespace guide_common {

/// The data file `name` of the current directory ("File not found" when
/// missing).
[[nodiscard]] datafile::DataFileReader open_data_file(console::Console& console, std::string_view name);

/// open_data_file whose scans present the screen before each record that
/// follows one they handed over: what a scan draws reaches the terminal
/// while it runs.
[[nodiscard]] datafile::DataFileReader open_presenting_data_file(console::Console& console,
                                                                 std::string_view name);

}  // namespace guide_common
