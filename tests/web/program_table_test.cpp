// The module starts programs by the names the programs hand over by, with
// the terminal edition's rules for DOS program names.
#include <gtest/gtest.h>

#include <string_view>

#include "web/program_table.hpp"

namespace {

TEST(ProgramTable, TheSystemStartsWithTheWelcomeProgram) {
    EXPECT_EQ(web::program_entries().front().name, "welcome");
}

TEST(ProgramTable, DosNamesFindTheirProgram) {
    struct Case {
        std::string_view name;
        std::string_view program;
    };
    for (const Case& c : {Case{"menu", "menu"}, Case{"Menu", "menu"}, Case{"MENU.EXE", "menu"},
                          Case{"menu.", "menu"}, Case{"FET_GUIDE", "fet_guide"},
                          Case{"dynavolt_guide.exe", "dynavolt_guide"}, Case{"Welcome", "welcome"}}) {
        const web::ProgramEntry* entry = web::find_program_entry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->name, c.program) << c.name;
        EXPECT_NE(entry->run, nullptr);
    }
}

TEST(ProgramTable, OtherNamesAreNoProgram) {
    for (std::string_view name :
         {"", ".", "menu.com", "menus", "men", "../menu", "menu.exe.exe", "fet guide"}) {
        EXPECT_EQ(web::find_program_entry(name), nullptr) << name;
    }
}

}  // namespace
