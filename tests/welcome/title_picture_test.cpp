// Loading scrn1. into the video memory: the header rules, the failures, and
// the picture that comes with the diskette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "console/video_memory.hpp"
#include "welcome/title_picture.hpp"
#include "welcome_run.hpp"

namespace {

using welcome_test::pattern;
using welcome_test::picture_file;
using welcome_test::WelcomeRun;

constexpr std::size_t visible = console::video_memory_size;

struct PictureCase {
    const char* what;
    std::string file;
    const char* message;  ///< "" when the picture loads
    std::size_t shown;    ///< image bytes expected in the video memory
};

TEST(TitlePicture, HeaderLengthAndFailures) {
    const std::string image = pattern(20000);
    const PictureCase cases[] = {
        {"full screen image", picture_file(image.substr(0, visible), visible), "", visible},
        {"segment and offset have no effect", picture_file(image.substr(0, 8), 8, 0x1234, 0xABCD), "", 8},
        {"bytes beyond the length are not read", picture_file(image.substr(0, 40), 10), "", 10},
        {"empty image", picture_file("", 0), "", 0},
        {"longer image: the visible part is shown", picture_file(image, 20000), "", visible},
        {"wrong image mark", picture_file(image.substr(0, 8), 8, 0xB800, 0, 0xFE), "Bad file mode", 0},
        {"empty file", "", "Bad file mode", 0},
        {"header cut short", picture_file("", 0).substr(0, 3), "Input past end", 0},
        {"image shorter than its length", picture_file(image.substr(0, 60), 100), "Input past end", 0},
        {"longer image cut short", picture_file(image.substr(0, 17000), 20000), "Input past end", 0},
        {"length 65535, one screen of bytes", picture_file(image.substr(0, visible), 0xFFFF),
         "Input past end", 0},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        WelcomeRun w;
        w.services.equipment = 0x20;
        w.dir.write("SCRN1", c.file);
        auto outcome = w.run();
        EXPECT_EQ(outcome.fatal_message, c.message);
        if (*c.message != '\0') {
            EXPECT_EQ(outcome.handed_over_to, "");
            continue;
        }
        EXPECT_EQ(outcome.handed_over_to, "menu");
        std::string expected = image.substr(0, c.shown) + std::string(visible - c.shown, '\0');
        expected[0] = static_cast<char>(static_cast<std::uint8_t>(expected[0]) | 0xC0);  // the corner pixel
        EXPECT_TRUE(welcome_test::memory_holds(w.services.video_memory(), expected));
    }
}

TEST(TitlePicture, DiskettePictureIsAFullScreenImage) {
    WelcomeRun w;
    w.dir.copy_diskette();
    const std::string file = w.dir.read("SCRN1");
    ASSERT_EQ(file.size(), 7 + visible);
    EXPECT_EQ(static_cast<std::uint8_t>(file[0]), 0xFD);
    EXPECT_EQ(static_cast<std::uint8_t>(file[5]) | static_cast<std::uint8_t>(file[6]) << 8, int(visible));

    // All four colours are used, and neither half of the screen is empty.
    std::array<int, 4> counts{};
    for (std::size_t i = 7; i < file.size(); ++i) {
        auto byte = static_cast<std::uint8_t>(file[i]);
        for (int shift = 0; shift < 8; shift += 2) ++counts[static_cast<std::size_t>((byte >> shift) & 3)];
    }
    for (int colour = 1; colour < 4; ++colour)
        EXPECT_GT(counts[static_cast<std::size_t>(colour)], 500) << colour;
    EXPECT_GT(counts[0], counts[1] + counts[2] + counts[3]) << "a picture on a dark background";

    // The colour path shows it as it stands in the file, and "scrn1." finds SCRN1.
    w.services.equipment = 0x20;
    auto outcome = w.run();
    EXPECT_EQ(outcome.handed_over_to, "menu");
    std::string expected = file.substr(7);
    expected[0] = static_cast<char>(static_cast<std::uint8_t>(expected[0]) | 0xC0);
    EXPECT_TRUE(welcome_test::memory_holds(w.services.video_memory(), expected));
}

TEST(TitlePicture, DiskettePictureIsDrawnInWholeSubCellsOfTheTerminal) {
    // An 80 x 25 terminal shows the picture in sub-cells of 2 x 4 pixels (a
    // cell's quadrant blocks): where every such block holds one colour, each
    // sub-cell shows a colour of the picture and its lettering stays sharp.
    WelcomeRun w;
    w.dir.copy_diskette();
    const std::string file = w.dir.read("SCRN1");
    ASSERT_EQ(file.size(), 7 + visible);
    std::array<std::uint8_t, visible> memory{};
    std::copy(file.begin() + 7, file.end(), memory.begin());
    const console::ConstVideoMemory image(memory);
    int mixed = 0;
    std::string first;
    for (int y = 0; y < console::video::height; y += 4) {
        for (int x = 0; x < console::video::width; x += 2) {
            std::set<int> colours;
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 2; ++dx) colours.insert(console::video::pixel(image, x + dx, y + dy));
            }
            if (colours.size() > 1 && mixed++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(mixed, 0) << "blocks of more than one colour, the first at pixel " << first;
}

}  // namespace
