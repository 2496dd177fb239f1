// Choosing the probe pair of the part-number scan (probe_pair.hpp).
#include "probe_pair.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "block_kernels.hpp"

namespace datafile {

ProbePair rarest_pair(std::string_view text, std::string_view sample) {
    constexpr std::size_t block = block_kernels::block;
    const std::size_t n = text.size();
    if (n < 2) return {};
    constexpr std::size_t edge = 12;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < edge || i + edge >= n) at.push_back(i);
    }
    std::array<std::uint32_t, 256> bytes{};
    for (const char c : sample) ++bytes[static_cast<unsigned char>(c)];
    // pairs[x * at.size() + y]: how often text[at[x]] stands with
    // text[at[y]] that far behind.
    std::vector<std::uint32_t> pairs(at.size() * at.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        for (std::size_t x = 0; x < at.size(); ++x) {
            if (sample[i] != text[at[x]]) continue;
            for (std::size_t y = x + 1; y < at.size() && at[y] - at[x] < block; ++y) {
                const std::size_t j = i + at[y] - at[x];
                pairs[x * at.size() + y] +=
                    static_cast<std::uint32_t>(j < sample.size() && sample[j] == text[at[y]]);
            }
        }
    }
    ProbePair best{0, std::min(n - 1, block - 1)};
    std::uint64_t best_score = ~std::uint64_t{0};
    for (std::size_t x = 0; x < at.size(); ++x) {
        for (std::size_t y = x + 1; y < at.size() && at[y] - at[x] < block; ++y) {
            const std::uint64_t score = (std::uint64_t{pairs[x * at.size() + y]} << 32) +
                                        bytes[static_cast<unsigned char>(text[at[x]])] +
                                        bytes[static_cast<unsigned char>(text[at[y]])];
            if (score < best_score) {
                best_score = score;
                best = {at[x], at[y] - at[x]};
            }
        }
    }
    return best;
}

}  // namespace datafile
