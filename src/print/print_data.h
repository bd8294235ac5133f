#pragma once

#include <string>
#include <vector>

#include "console/indicator.h"
#include "run/program.h"

namespace fwgt::print {

/// Main-menu choice 6: asks which list, where to and the margins, loads the list, writes its
/// report file (keeping the previous one as .bak when the back-up setting says YES) and
/// copies it to the printer when asked. A copy that failed is told on the screen and added
/// to failures, for standard error at the end of the run.
void RunPrintData(Program& p, console::Indicator& indicator, std::vector<std::string>& failures);

}  // namespace fwgt::print
