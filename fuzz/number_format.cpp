// The number and mask formatters over every float and any mask: a printed
// number reads back as the value it stands for (to its seven digits), and
// a mask gives a bounded result.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/item_syntax.hpp"
#include "console/mask_format.hpp"
#include "console/number_format.hpp"
#include "fuzz_input.hpp"

namespace {

void check_reads_back(const std::string& printed, float value) {
    if (!std::isfinite(value)) return;
    const std::optional<float> back = console::parse_number(printed);
    const float tolerance = std::max(std::fabs(value) * 1e-6F, 1e-44F);
    if (!back || std::fabs(*back - value) > tolerance) {
        std::fprintf(stderr, "%.9g printed as \"%s\" reads back as %.9g\n", static_cast<double>(value),
                     printed.c_str(), back ? static_cast<double>(*back) : 0.0);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const float value = in.any_float();
    const std::string printed = console::format_number(value);
    const std::string bare = console::format_number_bare(value);
    check_reads_back(printed, value);
    check_reads_back(bare, value);
    const std::string mask(in.piece(64));
    const std::string masked = console::format_masked(mask, value);
    if (masked.size() > mask.size() + 64) {
        std::fprintf(stderr, "mask of %zu characters gave %zu\n", mask.size(), masked.size());
        std::abort();
    }
    return 0;
}
