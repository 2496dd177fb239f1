/*
 * Looks up programs by DOS name in the fixed table program_list::programs.
 */
#include "web/program_table.hpp"

#include "dos/dos_files.hpp"
#include "dos/dos_programs.hpp"

namespace web {
namespace {

constexpr auto& entries = program_list::programs;

}  // namespace

std::span<const ProgramEntry> program_entries() {
    return entries;
}

const ProgramEntry* find_program_entry(std::string_view dos_name) {
    // Candidate names form the outer loop, so an earlier candidate wins whatever the table's
    // order.
    for (const std::string& file : dos::program_file_names(dos_name)) {
        for (const ProgramEntry& entry : entries) {
            if (dos::same_dos_name(file, entry.name)) return &entry;
        }
    }
    return nullptr;
}

}  // namespace web
