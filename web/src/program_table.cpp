#include "web/program_table.hpp"

#include <algorithm>
#include <array>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "fet_guide/fet_guide.hpp"
#include "menu/main_menu.hpp"
#include "platform/dos_programs.hpp"
#include "welcome/welcome.hpp"

namespace web {
namespace {

constexpr std::array<ProgramEntry, 4> entries{{
    {"welcome", welcome::run},
    {"menu", menu::run},
    {"fet_guide", fet_guide::run},
    {"dynavolt_guide", dynavolt_guide::run},
}};

bool same_name(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::span<const ProgramEntry> program_entries() { return entries; }

const ProgramEntry* find_program_entry(std::string_view dos_name) {
    for (const std::string& file : platform::program_file_names(dos_name)) {
        for (const ProgramEntry& entry : entries) {
            if (same_name(file, entry.name)) return &entry;
        }
    }
    return nullptr;
}

}  // namespace web
