#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::manual {

/// Main-menu choice 4: ALPHA.FWX loaded, names typed one at a time (with directory listings
/// between them), the review with its corrections, and on acceptance the merge into the data
/// files. Returns to the main menu.
void RunManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups);

}  // namespace fwgt::manual
