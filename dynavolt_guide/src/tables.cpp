/*
 * Builds the guide's banners from their texts on first use and hands them out by number, alone or
 * boxed with the palette's blue.
 */
#include "dynavolt_guide/tables.hpp"

#include <vector>

namespace dynavolt_guide {

const guide_common::Banner& banner(int number) {
    // Being static, the vector outlives the call, so the pointer kept by banner_box stays valid.
    static const std::vector<guide_common::Banner> banners = guide_common::make_banners(banner_texts);
    return banners.at(static_cast<std::size_t>(number));
}

guide_common::BannerBox banner_box(const guide_common::Palette& palette, int number) {
    return {&banner(number), palette.blue};
}

guide_common::BannerBox general_box(const guide_common::Palette& palette) {
    return banner_box(palette, general_banner_number);
}

}  // namespace dynavolt_guide
