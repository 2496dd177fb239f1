#include "fet_guide/tables.hpp"

#include <vector>

namespace fet_guide {

namespace {

guide_common::Banner build_banner(const BannerText& text) {
    guide_common::Banner banner;
    for (std::size_t row = 0; row < text.rows.size(); ++row)
        banner.lines[row] = guide_common::banner_line(text.rows[row]);
    return banner;
}

std::vector<guide_common::Banner> build_application_banners() {
    std::vector<guide_common::Banner> banners(application_banner_texts.size());
    for (std::size_t a = 1; a < application_banner_texts.size(); ++a) {
        banners[a] = build_banner(application_banner_texts[a]);
    }
    return banners;
}

}  // namespace

const guide_common::Banner& general_banner() {
    static const guide_common::Banner banner = build_banner(general_banner_text);
    return banner;
}

const guide_common::Banner& application_banner(int application) {
    static const std::vector<guide_common::Banner> banners = build_application_banners();
    return banners.at(static_cast<std::size_t>(application));
}

guide_common::BannerBox general_box(const guide_common::Palette& palette) {
    return {&general_banner(), palette.red};
}

guide_common::BannerBox application_box(const guide_common::Palette& palette, int application) {
    return {&application_banner(application), palette.red};
}

}  // namespace fet_guide
