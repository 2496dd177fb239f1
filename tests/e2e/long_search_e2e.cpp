// A characteristic search over a large data file on a real terminal: while
// the scan runs, "Searching..." and each count line reach the terminal as
// soon as they are drawn, not only when the scan has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diskette_copy.hpp"
#include "fet_amplifier_dialogue.hpp"
#include "pty_harness.hpp"
#include "virtual_terminal.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;

constexpr int matches = 5;
constexpr int records_between = 150000;

// DATAMP with `matches` amplifiers of package 7 and gain 5000, spread out
// among many of package 5 and gain 100. Blanks behind the commas make the
// reader take every record item by item, its slowest way, so that the scan
// between two matches takes a visible time.
void write_long_datamp(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    const auto others = [&] {
        for (int i = 0; i < records_between; ++i)
            out << "\"X" << i << "\", 5, -0.1, 15, 100, 3, 2, 10, 1.85\r\n";
    };
    // Many records behind the last match too: its count line must show
    // while the scan still runs.
    out << static_cast<long>(matches) * (records_between + 1) + records_between << "\r\n";
    for (int m = 0; m < matches; ++m) {
        others();
        out << "\"MATCH" << m + 1 << "\", 7, -0.1, 15, 5000, 7.5, 2, 10, 1.85\r\n";
    }
    others();
}

TEST(LongSearchE2E, SearchingAndEachCountReachTheTerminalWhileTheScanRuns) {
    const test_support::DisketteCopy disk({"fet_guide"});
    ASSERT_TRUE(disk.programs_built());
    write_long_datamp(disk.path() / "DATAMP");

    PtyProgram p(disk.path() / "fet_guide", disk.options());
    ASSERT_NO_FATAL_FAILURE(test_support::enter_amplifier_query_by_gain_and_noise(p));

    p.type("7\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.", std::chrono::seconds{60}))
        << p.screen_text();

    // Every screen the terminal showed from the package code on, replayed
    // from the bytes the program wrote one escape sequence at a time (a
    // loaded machine may read two frames in one piece): whether
    // "Searching..." stood there before the first count line, and the
    // counts in the order they appeared.
    bool searching_before_counts = false;
    std::vector<int> counts;
    const std::string& output = p.output();
    test_support::VirtualTerminal replay(25, 80);
    std::size_t fed = 0;
    while (fed < output.size()) {
        std::size_t next = output.find('\x1b', fed + 1);
        if (next == std::string::npos) next = output.size();
        replay.feed(std::string_view(output).substr(fed, next - fed));
        fed = next;
        const std::string screen = replay.screen_text();
        if (screen.find("Type any key to return to FET menu.") != std::string::npos) break;
        const std::size_t at = screen.find("Located");
        const int count = at == std::string::npos ? 0 : std::atoi(screen.c_str() + at + 7);
        if (count == 0 && screen.find("Searching...") != std::string::npos) searching_before_counts = true;
        if (count > 0 && (counts.empty() || counts.back() != count)) counts.push_back(count);
    }

    EXPECT_TRUE(searching_before_counts);
    const std::vector<int> each{1, 2, 3, 4, 5};
    EXPECT_EQ(counts, each);
    EXPECT_TRUE(p.screen_contains("MATCH1")) << p.screen_text();
}

}  // namespace
