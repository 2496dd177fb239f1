// Checks shared by the information-page tests of both guides: a page's rows
// described as a pattern, its fixed texts, its prompt and the cursor; a
// guide's state on headless services; the round trip from a guide's menu
// through its pages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_session.hpp"
#include "console/screen.hpp"
#include "guide_common/palette.hpp"
#include "memory_pc.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace info_pages_test {

/// A fixed text and where it stands.
struct Placed {
    int row;
    int column;
    std::string_view text;
};

/// What one page shows.
struct PageExpectation {
    std::string_view name;
    int keys_before;  ///< keys that turn the pages before this one
    /// Rows 1-24, one character each: 'B' banner box, 't' page text, '.' an
    /// empty row, 'p' the prompt.
    std::string_view rows;
    std::vector<Placed> texts;        ///< fixed texts, in the page colours
    Placed prompt;                    ///< in `yellow`
    std::vector<Placed> exact_rows;   ///< rows that hold exactly this text from column 1 (column ignored)
    std::vector<Placed> line_starts;  ///< rows whose visible text begins at the column (text ignored)
    std::vector<Placed> run_starts;   ///< a run of visible text begins at the column (text ignored)
    int cursor_row;
    int cursor_column;
};

/// Every row as the pattern says, every non-blank cell of a text row in
/// `black` on `white`, every banner row in `bright_white` on `box`, the
/// fixed texts, the prompt and the cursor.
::testing::AssertionResult shows_page(const console::Screen& screen, const guide_common::Palette& palette,
                                      const PageExpectation& page, int box);

/// A run of non-blank characters of a row and its first column.
struct Run {
    int column;
    std::string text;
};
std::vector<Run> runs(const console::Screen& screen, int row);

/// A guide's state on headless services, with the palette of `colour_flag`.
template <typename Guide>
struct GuideRig {
    GuideRig(std::string program, float colour_flag) : console(services, std::move(program)) {
        guide.palette = guide_common::palette_from_flag(colour_flag);
    }
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console;
    Guide guide{console};
    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }
};

/// A page screen of a guide and what it shows.
template <typename Guide, typename ScreenId>
struct GuidePage {
    std::function<ScreenId(Guide&)> show;
    PageExpectation expect;
};

/// Each page as it waits for its key, on colour and on monochrome displays,
/// the banner box on the colour `box` picks from the palette.
template <typename Rig, typename Page>
void check_each_page(const std::vector<Page>& pages, int guide_common::Palette::*box) {
    for (float flag : {-1.0F, 0.0F}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(std::string(page.expect.name) + (flag == 0 ? ", monochrome" : ", colour"));
            Rig rig(flag);
            for (int k = 0; k < page.expect.keys_before; ++k) rig.services.type("k");
            EXPECT_THROW(page.show(rig.guide), test_support::ScriptExhausted);
            EXPECT_TRUE(shows_page(rig.screen(), rig.guide.palette, page.expect, rig.guide.palette.*box));
        }
    }
}

/// From the guide's menu: SPACEs and ENTER on menu item `item`, then one key
/// for each of `pages` pages, the screens run from `home` until the key
/// script is used up. Returns the screen the loop was on; `prompt` at
/// (`prompt_row`, 1) must have been presented on the way.
template <typename Rig, typename Program, typename ScreenId>
ScreenId round_trip(Rig& rig, const Program& program, ScreenId home, int item, int pages,
                    std::string_view prompt, int prompt_row) {
    rig.services.record_frames = true;
    rig.services.type(std::string(static_cast<std::size_t>(item - 1), ' ') + "\r");
    rig.services.type(std::string(static_cast<std::size_t>(pages), 'k'));
    ScreenId screen = home;
    EXPECT_THROW(
        {
            for (;;) screen = program.run_screen(rig.guide, screen);
        },
        test_support::ScriptExhausted);
    bool page_seen = false;
    for (const console::Screen& frame : rig.services.frames) {
        page_seen = page_seen || test_support::has_text(frame, prompt_row, 1, prompt);
    }
    EXPECT_TRUE(page_seen);
    return screen;
}

}  // namespace info_pages_test
