#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::update {

/// What the update keeps for the rest of the program's run.
struct UpdateMarks {
  datafile::BackupMarks backups;  // shared with the manual entry's merge
};

/// Main-menu choice 1 and the unattended run: under the data-directory lock, ALPHA.FWX
/// loaded and both passes with their merges and writes; then the completion (or the closing
/// screen under /U).
void RunUpdate(Program& p, console::Indicator& indicator, UpdateMarks& marks);

}  // namespace fwgt::update
