// A whole guide driven by fuzzed keys over a diskette whose files the
// fuzzer may replace: the guide ends only by using up its keys, handing
// over to the menu or a fatal error of the DOS kind; every screen it shows
// is a valid screen.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "console.hpp"
#include "fuzz_input.hpp"
#include "fuzzed_keys.hpp"
#include "memory_pc.hpp"
#include "program_list/program_list.hpp"
#include "screen_valid.hpp"

namespace {

/// The shipped diskette's files, read once.
const std::map<std::string, std::string>& diskette() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        for (const auto& entry : std::filesystem::directory_iterator(FUZZ_DISKETTE_DIR)) {
            std::ifstream in(entry.path(), std::ios::binary);
            read[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return read;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const program_list::Program& guide = program_list::guides[in.byte() % program_list::guides.size()];
    test_support::MemoryPc pc;
    pc.clock_step = 1;  // a program waiting for the clock gets there
    constexpr std::size_t pieces[] = {0, 1, 100};
    pc.read_piece = pieces[in.below(3)];
    std::map<std::string, std::string> files = diskette();
    constexpr std::array<const char*, 3> configs = {"-1 \r\n\x1a", " 0 \r\n\x1a", ""};
    const int config = in.below(4);
    files["config.zvk"] =
        config < 3 ? std::string(configs[static_cast<std::size_t>(config)]) : std::string(in.piece(16));
    // Up to two files replaced by the fuzzer's bytes.
    for (int replaced = in.below(3); replaced > 0; --replaced) {
        auto file = files.begin();
        std::advance(file, in.below(static_cast<int>(files.size())));
        file->second = std::string(in.piece(4096));
    }
    for (const auto& [name, bytes] : files) pc.add_file(name, bytes);
    fuzz::type_fuzzed_keys(pc, in.rest());
    pc.on_present = [](const console::Screen& screen) { fuzz::require_valid_screen(screen); };

    console::Console console(pc, std::string(guide.name));
    try {
        guide.run(console);
    } catch (const test_support::ScriptExhausted&) {
    } catch (const test_support::HandedOver&) {
    } catch (const console::FatalError&) {
    }
    fuzz::require_valid_screen(console.screen());
    return 0;
}
