#include "fet_guide/tables.hpp"

namespace fet_guide {

namespace {

guide_common::Banner build_banner(const BannerText& text) {
    guide_common::Banner banner;
    for (std::size_t row = 0; row < text.rows.size(); ++row)
        banner.lines[row] = guide_common::banner_line(text.rows[row]);
    return banner;
}

}  // namespace

const guide_common::Banner& general_banner() {
    static const guide_common::Banner banner = build_banner(general_banner_text);
    return banner;
}

const guide_common::Banner& application_banner(int application) {
    static const std::array<guide_common::Banner, 8> banners = [] {
        std::array<guide_common::Banner, 8> built{};
        for (int a = 1; a <= application_count; ++a) built[a] = build_banner(application_banner_texts[a]);
        return built;
    }();
    return banners.at(static_cast<std::size_t>(application));
}

}  // namespace fet_guide
