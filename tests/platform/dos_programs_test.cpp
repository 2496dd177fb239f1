// Programs by their DOS names: case-insensitive, an optional .exe, the
// running program's directory before the current one.
#include "platform/dos_programs.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Checks how a program's name is matched to a file across an ordered list of directories. The
// tests fill temporary directories through make_program, which writes a small script and then sets
// its mode, 0755 for one that can run and 0644 for one that cannot. They pass the directories to
// find_program, where the earlier one wins. The path it returns has the file's name as spelt on
// disk, not as asked for.
void make_program(const TempDir& dir, const std::string& name, bool executable = true) {
    dir.write(name, "#!/bin/sh\n");
    ::chmod((dir.path() / name).c_str(), executable ? 0755 : 0644);
}

TEST(DosPrograms, NamesResolveAsDosResolvesThem) {
    struct Case {
        std::vector<std::string> own;  // files in the running program's directory
        std::vector<std::string> cwd;  // files in the current directory
        std::string name;
        std::string found;  // "own/<file>", "cwd/<file>" or empty
    };
    // The .exe may be absent on either side: "menu" finds MENU.EXE, and "MENU.EXE" finds menu.
    const Case cases[] = {
        {{"menu"}, {}, "Menu", "own/menu"},
        {{"menu"}, {}, "menu", "own/menu"},
        {{"MENU.EXE"}, {}, "menu", "own/MENU.EXE"},
        {{"menu"}, {}, "MENU.EXE", "own/menu"},
        {{"menu.exe"}, {}, "Menu.Exe", "own/menu.exe"},
        {{}, {"MENU"}, "menu", "cwd/MENU"},
        {{"menu"}, {"menu"}, "menu", "own/menu"},  // the running program's directory first
        {{"menux"}, {}, "menu", ""},
        {{}, {}, "menu", ""},
        {{"menu"}, {}, "../menu", ""},
        {{"menu"}, {}, "", ""},
    };
    for (const Case& c : cases) {
        TempDir own;
        TempDir cwd;
        for (const auto& f : c.own) make_program(own, f);
        for (const auto& f : c.cwd) make_program(cwd, f);
        std::optional<fs::path> found = platform::find_program(c.name, {own.path(), cwd.path()});
        std::string shown;
        if (found)
            shown = (found->parent_path() == own.path() ? "own/" : "cwd/") + found->filename().string();
        EXPECT_EQ(shown, c.found) << "name " << c.name;
    }
}

TEST(DosPrograms, FilesThatCannotRunAreNotPrograms) {
    TempDir own;
    TempDir cwd;
    make_program(own, "menu", false);
    EXPECT_FALSE(platform::find_program("menu", {own.path()}));
    // The file in the first directory cannot run, so the search must go on to the second and not
    // stop at the first name that fits.
    make_program(cwd, "MENU");
    EXPECT_EQ(platform::find_program("menu", {own.path(), cwd.path()}), cwd.path() / "MENU");
}

TEST(DosPrograms, ExecutableDirectoryHoldsTheRunningTest) {
    fs::path dir = platform::executable_directory();
    ASSERT_FALSE(dir.empty());
    // This is the test program's own file name, so renaming the program means changing it here.
    EXPECT_TRUE(fs::exists(dir / "platform_tests"));
}

}  // namespace
