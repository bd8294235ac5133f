#pragma once

#include "shell/program.h"

namespace fwgt::update {

/// Main-menu choice 1 and the unattended run, after ALPHA.FWX has been loaded: both passes,
/// the merges and writes, and the completion (or the closing screen under /U).
void RunUpdate(Program& p);

}  // namespace fwgt::update
