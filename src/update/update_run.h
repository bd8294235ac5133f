#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::update {

/// Main-menu choice 1 and the unattended run: under the data-directory lock, ALPHA.FWX
/// loaded and both passes with their merges and writes; then the completion (or the closing
/// screen under /U). The back-up marks last the program's run.
void RunUpdate(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups);

}  // namespace fwgt::update
