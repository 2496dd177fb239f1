/*
 * Ends an operation by throwing an exception whose what() text joins message and place, with both
 * parts also kept separately.
 */
#include "console/fatal.hpp"

namespace console {

namespace {

std::string describe(std::string_view message, std::string_view place) {
    std::string text(message);
    // An empty place leaves the message alone, without a trailing space.
    if (!place.empty()) {
        text += ' ';
        text += place;
    }
    return text;
}

}  // namespace

FatalError::FatalError(std::string_view message, std::string_view place)
    : std::runtime_error(describe(message, place)), message_(message), place_(place) {}

void fatal(std::string_view message, std::string_view place) {
    throw FatalError(message, place);
}

}  // namespace console
