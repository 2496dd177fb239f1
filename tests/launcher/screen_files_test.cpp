// The screen files of a session, kept beside the user when it ends.
#include "launcher/screen_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// The user's own SCREEN01.TXT shifts the numbering: "first" moves to 02, and "third" then takes
// 03, the next free number. The order follows the names in the session.
TEST(ScreenFiles, KeptInOrderUnderFreeNamesNeverOverAFile) {
    test_support::TempDir session;
    test_support::TempDir user;
    test_support::TempDir diskette;
    session.write("SCREEN01.TXT", "first");
    // A name in lower case counts as a screen file too, and its copy gets the upper-case name.
    session.write("screen03.txt", "third");
    session.write("SCREENXX.TXT", "no screen file");
    session.write("config.zvk", "-1 \r\n\x1a");
    diskette.write("SCREEN02.TXT", "a diskette file");
    // A link to a diskette file was not written by the session, so it must not be kept although
    // its name fits.
    fs::create_symlink(diskette.path() / "SCREEN02.TXT", session.path() / "SCREEN02.TXT");
    user.write("SCREEN01.TXT", "the user's own");

    const launcher::KeptScreens screens = launcher::keep_screen_files(session.path(), user.path());
    EXPECT_TRUE(screens.failures.empty());
    // Stops the test here if the count is off, since the next lines index both entries.
    ASSERT_EQ(screens.kept.size(), 2U);
    EXPECT_EQ(screens.kept[0], user.path() / "SCREEN02.TXT");
    EXPECT_EQ(screens.kept[1], user.path() / "SCREEN03.TXT");
    EXPECT_EQ(user.read("SCREEN01.TXT"), "the user's own");
    EXPECT_EQ(user.read("SCREEN02.TXT"), "first");
    EXPECT_EQ(user.read("SCREEN03.TXT"), "third");
    EXPECT_FALSE(fs::exists(user.path() / "SCREENXX.TXT"));
}

TEST(ScreenFiles, AFullDestinationIsReportedAndNothingIsLost) {
    test_support::TempDir session;
    test_support::TempDir user;
    session.write("SCREEN01.TXT", "kept where it is");
    // Takes all the names from SCREEN01 to SCREEN99, padding numbers below 10 with a zero, so that
    // no free one is left.
    for (int n = 1; n <= 99; ++n)
        user.write((n < 10 ? "SCREEN0" : "SCREEN") + std::to_string(n) + ".TXT", "x");
    const launcher::KeptScreens screens = launcher::keep_screen_files(session.path(), user.path());
    EXPECT_TRUE(screens.kept.empty());
    ASSERT_EQ(screens.failures.size(), 1U);
    // The message has to name the file that could not be kept, so the user can find it in the
    // session directory, where it still lies.
    EXPECT_NE(screens.failures[0].find("SCREEN01.TXT"), std::string::npos);
    EXPECT_EQ(session.read("SCREEN01.TXT"), "kept where it is");
    EXPECT_EQ(user.read("SCREEN01.TXT"), "x");
}

}  // namespace
