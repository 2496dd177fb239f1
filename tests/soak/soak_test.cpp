// A long session: random keys, weighted towards the ones users press most,
// into each guide over the shipped diskette. After every key the screen is
// a valid 80 x 25 screen and the program asks for the next key within a
// moment; memory and stack depth stay flat from start to end; the guide
// only ever ends by handing over to the menu (and is started again).
//
// DATALITH_SOAK_KEYS sets the number of keys per guide (the suite presses
// fewer than a full soak's 200000); DATALITH_SOAK_SEED the random seed.
#include <malloc.h>
#include <unistd.h>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef SOAK_UNDER_ASAN
// From the sanitizer runtime's allocator interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "console.hpp"
#include "memory_pc.hpp"
#include "program_list/program_list.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace {

long environment_number(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

/// Heap memory in use, in KiB: what a leak would grow. (Resident memory
/// would not tell, least of all under AddressSanitizer, whose quarantine
/// keeps freed memory for a while.)
long heap_kib() {
#ifdef SOAK_UNDER_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

struct Soak {
    long keys = 0;       ///< keys pressed
    int hand_overs = 0;  ///< ESC on the guide's menu: started again
    long deepest_early = 0;
    long deepest_late = 0;
    long memory_early = 0;
    long memory_late = 0;
    std::string problem;  ///< the first thing wrong, empty when none
};

/// The keys the soak presses, by weight: SPACE, ENTER, ESC, digits and
/// letters most, then the editing and cursor keys and the characters that
/// lines may hold.
class RandomKeys : public test_support::MemoryPc {
public:
    RandomKeys(std::filesystem::path dir, long count, std::uint32_t seed, Soak& soak)
        : MemoryPc(std::move(dir)), count_(count), random_(seed), soak_(soak) {}

    /// Where the stack stands when the guide starts.
    const char* stack_base = nullptr;
    const console::Screen* screen = nullptr;

    console::Key wait_key() override {
        check();
        if (soak_.keys >= count_) throw test_support::ScriptExhausted();
        ++soak_.keys;
        // The program must come back for the next key within this time.
        ::alarm(20);
        return next_key();
    }
    std::optional<console::Key> poll_key() override { return std::nullopt; }

private:
    void check() {
        opened_files.clear();  // the services' own record would grow
        if (!soak_.problem.empty() || screen == nullptr) return;
        const int row = screen->cursor_row();
        const int column = screen->cursor_column();
        if (row < 1 || row > console::screen_rows || column < 1 || column > console::screen_columns) {
            soak_.problem = "cursor at " + std::to_string(row) + "," + std::to_string(column);
        }
        for (int r = 1; r <= console::screen_rows && soak_.problem.empty(); ++r) {
            for (int c = 1; c <= console::screen_columns; ++c) {
                const console::Cell& cell = screen->cell(r, c);
                if (cell.fg > 15 || cell.bg > 7) {
                    soak_.problem = "cell " + std::to_string(r) + "," + std::to_string(c) + " has colours " +
                                    std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
                    break;
                }
            }
        }
        if (!soak_.problem.empty())
            soak_.problem += " after key " + std::to_string(soak_.keys) + "\n" + test_support::dump(*screen);
        const char here = 0;
        const long depth = stack_base - &here;
        const bool early = soak_.keys < count_ / 4;
        const bool late = soak_.keys >= count_ - count_ / 4;
        if (early) soak_.deepest_early = std::max(soak_.deepest_early, depth);
        if (late) soak_.deepest_late = std::max(soak_.deepest_late, depth);
        if (soak_.keys == count_ / 4) soak_.memory_early = heap_kib();
        if (soak_.keys == count_ - 1) soak_.memory_late = heap_kib();
    }

    console::Key next_key() {
        const int pick = static_cast<int>(random_() % 100);
        const auto any = [&](std::string_view of) {
            return console::Key::normal(static_cast<std::uint8_t>(of[random_() % of.size()]));
        };
        if (pick < 22) return console::Key::normal(' ');
        if (pick < 40) return console::Key::normal(console::key_code::enter);
        if (pick < 48) return console::Key::normal(console::key_code::escape);
        if (pick < 68) return any("0123456789");
        if (pick < 86) return any("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        if (pick < 92) return any(".-+,\"E q");
        if (pick < 95) return console::Key::normal(console::key_code::backspace);
        constexpr std::uint8_t extended[] = {console::scan_code::up,   console::scan_code::down,
                                             console::scan_code::left, console::scan_code::right,
                                             console::scan_code::home, console::scan_code::end,
                                             console::scan_code::f1,   console::scan_code::del};
        return console::Key::extended(extended[random_() % std::size(extended)]);
    }

    long count_;
    std::mt19937 random_;
    Soak& soak_;
};

Soak soak(void (*guide)(console::Console&), const std::string& name) {
    test_support::TempDir dir;
    dir.copy_diskette();
    dir.write("config.zvk", "-1 \r\n\x1a");
    Soak result;
    const long count = environment_number("DATALITH_SOAK_KEYS", 20000);
    const auto seed = static_cast<std::uint32_t>(environment_number("DATALITH_SOAK_SEED", 1));
    RandomKeys keys(dir.path(), count, seed, result);
    const char base = 0;
    keys.stack_base = &base;
    for (;;) {
        console::Console console(keys, name);
        keys.screen = &console.screen();
        try {
            guide(console);
        } catch (const test_support::ScriptExhausted&) {
            break;
        } catch (const test_support::HandedOver& handed_over) {
            if (handed_over.name != "Menu") {
                result.problem = "handed over to " + handed_over.name;
                break;
            }
            ++result.hand_overs;
        } catch (const console::FatalError& error) {
            result.problem =
                error.message() + " " + error.place() + " after key " + std::to_string(result.keys);
            break;
        }
        keys.screen = nullptr;
        if (!result.problem.empty()) break;
    }
    ::alarm(0);
    return result;
}

void expect_flat(const Soak& s, const std::string& guide) {
    EXPECT_EQ(s.problem, "") << guide;
    std::printf("%s: %ld keys, %d hand-overs to the menu, stack %ld -> %ld bytes, memory %ld -> %ld KiB\n",
                guide.c_str(), s.keys, s.hand_overs, s.deepest_early, s.deepest_late, s.memory_early, s.memory_late);
    // A screen that called the next one instead of returning it would
    // deepen the stack with every round; leaked screens would grow memory.
    EXPECT_LE(s.deepest_late, s.deepest_early + 16 * 1024) << guide;
    EXPECT_LE(s.memory_late, s.memory_early + 8 * 1024) << guide;
    EXPECT_GT(s.hand_overs, 0) << guide << ": the menu was never left";
}

class GuideSoak : public testing::TestWithParam<program_list::Program> {};

TEST_P(GuideSoak, RandomKeysIntoTheGuide) {
    const std::string name(GetParam().name);
    const Soak s = soak(GetParam().run, name);
    expect_flat(s, name);
}

INSTANTIATE_TEST_SUITE_P(EveryGuide, GuideSoak, testing::ValuesIn(program_list::guides),
                         [](const testing::TestParamInfo<program_list::Program>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
