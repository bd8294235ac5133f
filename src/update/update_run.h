#pragma once

#include "shell/program.h"

namespace fwgt::update {

/// Main-menu choice 1 and the unattended run: under the data-directory lock, ALPHA.FWX
/// loaded and both passes with their merges and writes; then the completion (or the closing
/// screen under /U).
void RunUpdate(Program& p);

}  // namespace fwgt::update
