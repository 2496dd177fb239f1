// The guides the tool works with, each by its description.
#pragma once

#include <span>

#include "guide_common/guide_description.hpp"

namespace catalog {

/// Every guide of the build, in the order of the build's list.
[[nodiscard]] std::span<const guide_common::GuideDescription* const> guides();

}  // namespace catalog
