#pragma once

#include "console/indicator.h"
#include "run/program.h"

namespace fwgt::display {

/// Main-menu choice 2: the list choice, the load (without the signature check), and the
/// pages.
void RunDisplay(Program& p, console::Indicator& indicator);

}  // namespace fwgt::display
