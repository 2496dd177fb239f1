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
    if (n == 0) return {};
    constexpr std::size_t edge = 12;
    // The places of the text, and last its end (place n): a byte that may
    // end the item there.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < n; ++i) {
        // Every place of a text of up to 24 characters is kept; of 30 characters, places 0 to 11
        // and 18 to 29.
        if (i < edge || i + edge >= n) at.push_back(i);
    }
    at.push_back(n);
    const std::size_t places = at.size();
    const auto ends_item = [](char c) {
        // Compared unsigned, so that a byte above 127 is not taken for an item end where char is
        // signed.
        return static_cast<unsigned char>(c) <= static_cast<unsigned char>(block_kernels::item_end_most);
    };
    const auto fits = [&](std::size_t y, char c) { return at[y] == n ? ends_item(c) : c == text[at[y]]; };
    std::array<std::uint32_t, 256> bytes{};
    for (const char c : sample) ++bytes[static_cast<unsigned char>(c)];
    std::uint64_t end_bytes = 0;
    for (std::size_t c = 0; c <= static_cast<unsigned char>(block_kernels::item_end_most); ++c) {
        end_bytes += bytes[c];
    }
    const auto how_often = [&](std::size_t y) {
        return at[y] == n ? end_bytes : std::uint64_t{bytes[static_cast<unsigned char>(text[at[y]])]};
    };
    // pairs[x * places + y]: how often text[at[x]] stands with what fits
    // place at[y] that far behind.
    std::vector<std::uint32_t> pairs(places * places);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        // The end place is never the first of a pair, so text[at[x]] stays inside the text.
        for (std::size_t x = 0; x + 1 < places; ++x) {
            if (sample[i] != text[at[x]]) continue;
            // The places ascend, so the first one a block or more away ends the loop.
            for (std::size_t y = x + 1; y < places && at[y] - at[x] < block; ++y) {
                const std::size_t j = i + at[y] - at[x];
                // A partner behind the sample's end adds nothing.
                pairs[x * places + y] += static_cast<std::uint32_t>(j < sample.size() && fits(y, sample[j]));
            }
        }
    }
    ProbePair best;
    std::uint64_t best_score = ~std::uint64_t{0};
    for (std::size_t x = 0; x + 1 < places; ++x) {
        for (std::size_t y = x + 1; y < places && at[y] - at[x] < block; ++y) {
            // The pair count fills the upper half, so the byte counts only break ties while their
            // sum stays below 2^32: 2 pairs with a sum of 900 beat 3 pairs with a sum of 10.
            const std::uint64_t score = (std::uint64_t{pairs[x * places + y]} << 32) + how_often(x) + how_often(y);
            // Equal scores keep the earlier pair; with an empty sample that is the first place and
            // the next.
            if (score < best_score) {
                best_score = score;
                best = {at[x], at[y] - at[x], at[y] == n};
            }
        }
    }
    return best;
}

}  // namespace datafile
