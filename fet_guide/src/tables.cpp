/*
 * Builds the guide's banners once, on first use, and pairs them with the palette's red for the
 * screens. The boxes point to function-local statics, so those pointers stay valid after the call
 * returns.
 */
#include "fet_guide/tables.hpp"

#include <vector>

namespace fet_guide {

namespace {

const guide_common::Banner& general_banner() {
    static const guide_common::Banner banner = guide_common::make_banner(general_banner_text);
    return banner;
}

}  // namespace

const guide_common::Banner& application_banner(int application) {
    static const std::vector<guide_common::Banner> banners =
        guide_common::make_banners(application_banner_texts);
    // An application number without a banner throws std::out_of_range.
    return banners.at(static_cast<std::size_t>(application));
}

guide_common::BannerBox general_box(const guide_common::Palette& palette) {
    return {&general_banner(), palette.red};
}

guide_common::BannerBox application_box(const guide_common::Palette& palette, int application) {
    return {&application_banner(application), palette.red};
}

}  // namespace fet_guide
