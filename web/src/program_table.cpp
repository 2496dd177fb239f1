#include "web/program_table.hpp"

#include <array>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "fet_guide/fet_guide.hpp"
#include "menu/main_menu.hpp"
#include "dos/dos_files.hpp"
#include "dos/dos_programs.hpp"
#include "welcome/welcome.hpp"

namespace web {
namespace {

constexpr std::array<ProgramEntry, 4> entries{{
    {"welcome", welcome::run},
    {"menu", menu::run},
    {"fet_guide", fet_guide::run},
    {"dynavolt_guide", dynavolt_guide::run},
}};

}  // namespace

std::span<const ProgramEntry> program_entries() {
    return entries;
}

const ProgramEntry* find_program_entry(std::string_view dos_name) {
    for (const std::string& file : dos::program_file_names(dos_name)) {
        for (const ProgramEntry& entry : entries) {
            if (dos::same_dos_name(file, entry.name)) return &entry;
        }
    }
    return nullptr;
}

}  // namespace web
