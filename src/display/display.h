#pragma once

#include "shell/program.h"

namespace fwgt::display {

/// Main-menu choice 2: the list choice, the display's own load, and the pages.
void RunDisplay(Program& p);

}  // namespace fwgt::display
