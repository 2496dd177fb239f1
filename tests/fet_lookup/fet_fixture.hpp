// A FET guide run on scripted keys over small data files made by the test.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/palette.hpp"
#include "guide_run.hpp"
#include "screen_check.hpp"

namespace fet_test {

using namespace test_support::colours;

class FetRun : public ::testing::Test, public test_support::GuideRun {
protected:
    FetRun() : GuideRun(fet_guide::run, "fet_guide", "-1 \r\n\x1A") {
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            dir.write(fet_guide::data_files[static_cast<std::size_t>(a)].name, "0\r\n");
        }
        dir.write("CHECK", "2\r\n\"NOTHING\",\"NOWHERE\"\r\n");
    }

    /// Runs the guide until the key script runs out (returns "") or it hands
    /// over to another program (returns its name).
    std::string run_guide() { return run().value_or(""); }

    /// The fatal error's message of a run, or "none".
    std::string fatal_message_of_run() { return fatal_error().value_or("none"); }

    /// ENTER on the FET MENU's first item and one typed line at the prompt.
    void look_up(std::string_view typed) {
        services.press_enter();
        services.type_line(typed);
    }

    /// A copy of the screen taken when the program opens `file` for the
    /// `occurrence`-th time.
    void capture_on_open(std::string_view file, console::Screen& into, int occurrence = 1) {
        services.on_open = [this, file = std::string(file), &into, occurrence,
                            seen = 0](std::string_view name) mutable {
            if (name == file && ++seen == occurrence) into = console.screen();
        };
    }
};

}  // namespace fet_test
