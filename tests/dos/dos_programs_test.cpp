// Programs by their DOS names: case-insensitive, an optional .exe, in the
// directories given in turn; the next program is looked for beside the
// running one and in the installation's program directory, never in the
// current directory.
#include "dos/dos_programs.hpp"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dos/own_programs.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

void make_program(const TempDir& dir, const std::string& name, bool executable = true) {
    dir.write(name, "#!/bin/sh\n");
    ::chmod((dir.path() / name).c_str(), executable ? 0755 : 0644);
}

TEST(DosPrograms, NamesResolveAsDosResolvesThem) {
    struct Case {
        std::vector<std::string> own;        // files in the running program's directory
        std::vector<std::string> installed;  // files in the installation's program directory
        std::string name;
        std::string found;  // "own/<file>", "installed/<file>" or empty
    };
    const Case cases[] = {
        {{"menu"}, {}, "Menu", "own/menu"},
        {{"menu"}, {}, "menu", "own/menu"},
        {{"MENU.EXE"}, {}, "menu", "own/MENU.EXE"},
        {{"menu"}, {}, "MENU.EXE", "own/menu"},
        {{"menu.exe"}, {}, "Menu.Exe", "own/menu.exe"},
        {{}, {"MENU"}, "menu", "installed/MENU"},
        {{"menu"}, {"menu"}, "menu", "own/menu"},  // the running program's directory first
        {{"menux"}, {}, "menu", ""},
        {{}, {}, "menu", ""},
        {{"menu"}, {}, "../menu", ""},
        {{"menu"}, {}, "", ""},
    };
    for (const Case& c : cases) {
        TempDir own;
        TempDir installed;
        for (const auto& f : c.own) make_program(own, f);
        for (const auto& f : c.installed) make_program(installed, f);
        std::optional<fs::path> found = dos::find_program(c.name, {own.path(), installed.path()});
        std::string shown;
        if (found)
            shown = (found->parent_path() == own.path() ? "own/" : "installed/") + found->filename().string();
        EXPECT_EQ(shown, c.found) << "name " << c.name;
    }
}

TEST(DosPrograms, FilesThatCannotRunAreNotPrograms) {
    TempDir own;
    TempDir installed;
    make_program(own, "menu", false);
    EXPECT_FALSE(dos::find_program("menu", {own.path()}));
    make_program(installed, "MENU");
    EXPECT_EQ(dos::find_program("menu", {own.path(), installed.path()}), installed.path() / "MENU");
}

TEST(DosPrograms, TheCurrentDirectoryIsNeverSearched) {
    TempDir data;
    make_program(data, "menu");
    make_program(data, "MENU.EXE");
    fs::path before = fs::current_path();
    fs::current_path(data.path());
    std::vector<fs::path> dirs = dos::program_directories();
    std::optional<fs::path> found = dos::find_program("menu", dirs);
    fs::current_path(before);
    for (const fs::path& dir : dirs) {
        EXPECT_TRUE(dir.is_absolute()) << dir;
        EXPECT_NE(dir, data.path());
    }
    EXPECT_FALSE(found && found->parent_path() == data.path()) << *found;
}

TEST(DosPrograms, OnlyTheSystemsOwnProgramsByTheirExactNamesInTheirDirectories) {
    TempDir own;
    TempDir elsewhere;
    const std::vector<fs::path> dirs{own.path()};
    // The list made from the list of the programs holds the data book's
    // programs.
    for (std::string_view name : {"welcome", "menu", "fet_guide", "dynavolt_guide"}) {
        EXPECT_NE(std::find(dos::own_program_names.begin(), dos::own_program_names.end(), name),
                  dos::own_program_names.end())
            << name;
    }
    for (std::string_view own_name : dos::own_program_names) {
        const std::string name(own_name);
        EXPECT_TRUE(dos::is_own_program(own.path() / name, dirs)) << name;
        // The same name elsewhere on the system is another's program.
        EXPECT_FALSE(dos::is_own_program(elsewhere.path() / name, dirs)) << name;
        EXPECT_FALSE(dos::is_own_program(fs::path("/opt/x") / name, dirs)) << name;
    }
    for (const char* other : {"MENU", "menu.exe", "MENU.EXE", "Menu", "outsider", "menu.sh"}) {
        EXPECT_FALSE(dos::is_own_program(own.path() / other, dirs)) << other;
    }
    // The directory is told by what it is, not how it is spelled.
    fs::create_directory_symlink(own.path(), elsewhere.path() / "link");
    EXPECT_TRUE(dos::is_own_program(elsewhere.path() / "link" / "menu", dirs));
    EXPECT_TRUE(dos::is_own_program(own.path() / "." / "menu", dirs));
    EXPECT_FALSE(dos::is_own_program(own.path() / "menu", {}));
}

TEST(DosPrograms, TheOwnProgramDirectoriesAreTheInstalledOneAndTheOneTheLauncherNames) {
    const char* before = std::getenv(dos::own_programs_variable);
    const std::string saved = before ? before : "";
    TempDir named;
    ::setenv(dos::own_programs_variable, named.path().c_str(), 1);
    std::vector<fs::path> dirs = dos::own_program_directories();
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), named.path()), dirs.end());
    for (const fs::path& dir : dirs) EXPECT_TRUE(dir.is_absolute()) << dir;
    // Never a relative one: it would be looked up from where the data lies.
    ::setenv(dos::own_programs_variable, "relative", 1);
    dirs = dos::own_program_directories();
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), fs::path("relative")), dirs.end());
    if (before) {
        ::setenv(dos::own_programs_variable, saved.c_str(), 1);
    } else {
        ::unsetenv(dos::own_programs_variable);
    }
}

TEST(DosPrograms, ExecutableDirectoryHoldsTheRunningTest) {
    fs::path dir = dos::executable_directory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "dos_tests"));
}

}  // namespace
