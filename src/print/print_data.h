#pragma once

#include "console/indicator.h"
#include "run/program.h"

namespace fwgt::print {

/// Main-menu choice 6: asks which list, where to and the margins, loads the list, writes its
/// report file (keeping the previous one as .bak when the back-up setting says YES) and
/// copies it to the printer when asked.
void RunPrintData(Program& p, console::Indicator& indicator);

}  // namespace fwgt::print
