#include "dynavolt_guide/tables.hpp"

#include <vector>

namespace dynavolt_guide {

namespace {

std::vector<guide_common::Banner> build_banners() {
    std::vector<guide_common::Banner> built(banner_texts.size());
    for (std::size_t k = 1; k < banner_texts.size(); ++k) {
        const BannerText& text = banner_texts[k];
        for (std::size_t row = 0; row < text.rows.size(); ++row)
            built[k].lines[row] = guide_common::banner_line(text.rows[row]);
    }
    return built;
}

}  // namespace

const guide_common::Banner& banner(int number) {
    static const std::vector<guide_common::Banner> banners = build_banners();
    return banners.at(static_cast<std::size_t>(number));
}

guide_common::BannerBox banner_box(const guide_common::Palette& palette, int number) {
    return {&banner(number), palette.blue};
}

}  // namespace dynavolt_guide
