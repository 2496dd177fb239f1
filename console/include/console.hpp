// The console: the PC's text screen, keyboard and line input as a pure model.
// Chief header: everything a program needs to draw screens and read keys.
#pragma once

#include "console/console_session.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "console/keys.hpp"
#include "console/line_input.hpp"
#include "console/mask_format.hpp"
#include "console/number_format.hpp"
#include "console/roles.hpp"
#include "console/screen.hpp"
#include "console/system_files.hpp"
#include "console/video_memory.hpp"
