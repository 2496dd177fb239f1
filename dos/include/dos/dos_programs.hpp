// Programs by their DOS names: "Menu" is the program file MENU or MENU.EXE in
// any case, looked for in the directory of the running program and then in
// the program directory that the build may name. Never in the current
// directory (that holds the data, and data never runs), never through a
// shell or PATH.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// The directory of the running executable (empty when it cannot be told).
[[nodiscard]] std::filesystem::path executable_directory();

/// Where the next program is looked for: the running program's directory,
/// then the installation's program directory when the build names one.
[[nodiscard]] std::vector<std::filesystem::path> program_directories();

/// The variable in which the launcher names the directory of the system's
/// own programs (an installation may be moved as a whole).
inline constexpr const char* own_programs_variable = "DATALITH_PROGRAMS";

/// The directories that hold the system's own programs: the installation's
/// program directory that the build names, and the absolute directory
/// named in DATALITH_PROGRAMS.
[[nodiscard]] std::vector<std::filesystem::path> own_program_directories();

/// True when the program file is one of the system's own programs (those of
/// the list of the programs marked own, by their exact file names) and lies
/// in one of `directories`: those take over the screen as it stands. A
/// program of the same name anywhere else is another's.
[[nodiscard]] bool is_own_program(
    const std::filesystem::path& program,
    const std::vector<std::filesystem::path>& directories = own_program_directories());

/// The program file names that a DOS program name stands for, in the order
/// they are looked for: "Menu" is "Menu" and "Menu.exe", "MENU.EXE" is
/// "MENU.EXE" and "MENU", "menu." is "menu" and "menu.exe".
[[nodiscard]] std::vector<std::string> program_file_names(std::string_view name);

/// The executable file that the DOS program name means, searching the
/// directories in order.
[[nodiscard]] std::optional<std::filesystem::path> find_program(
    std::string_view name, const std::vector<std::filesystem::path>& directories);

/// Replaces the process with the program (argv[0] its file name, the
/// environment as it is). Returns only when the exec failed, with errno set.
void exec_program(const std::filesystem::path& program);

}  // namespace dos
