// The title picture scrn1.: a memory image of the graphics screen's video
// memory behind a 7-byte header (image mark 0xFD, segment, offset, length).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/console_session.hpp"

namespace welcome {

/// Copies the image of scrn1. to the start of the video memory. Only the
/// stored length counts (segment and offset are ignored); of a longer image
/// the first 16384 bytes are shown. "Bad file mode" without the image mark,
/// "Input past end" when the file ends before the stated length.
void load_title_picture(console::Console& console);

}  // namespace welcome
