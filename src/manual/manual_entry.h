#pragma once

#include "shell/program.h"

namespace fwgt::manual {

/// Main-menu choice 4, after ALPHA.FWX has been loaded: names typed one at a time (with
/// directory listings between them), the review with its corrections, and on acceptance the
/// merge into the data files. Returns to the main menu.
void RunManualEntry(Program& p);

}  // namespace fwgt::manual
