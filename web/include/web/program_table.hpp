// The programs the module holds, by the names they are started by.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "program_list/program_list.hpp"

namespace web {

using ProgramEntry = program_list::Program;

/// Every program of the module; the first is the one that starts the system.
[[nodiscard]] std::span<const ProgramEntry> program_entries();

/// The program that a DOS program name means, by the rules of the terminal
/// edition: any case, "NAME", "NAME." and "NAME.EXE" alike.
[[nodiscard]] const ProgramEntry* find_program_entry(std::string_view dos_name);

}  // namespace web
