/*
 * Turns a key into text: one byte, or NUL and the scan code.
 */
#include "console/keys.hpp"

namespace console {

std::string Key::text() const {
    if (is_extended()) return std::string{'\0', static_cast<char>(scan)};
    return std::string(1, static_cast<char>(code));
}

}  // namespace console
