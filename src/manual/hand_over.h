#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::manual {

/// What finishing a left-over hand-over file came to.
enum class LeftOver {
  kNone,      // there was none: the screen is as it was
  kFinished,  // its names are in both data files and it is gone; the screen was used
  kStopped,   // an alert stopped it: back to the main menu
};

/// Before an operation that writes data files: when a manual entry left its hand-over file
/// temp.fwx behind (the commit that writes both lists keeps the names there meanwhile),
/// brings its names into each data file that lacks them (each keeping its own last-entry
/// date and time) and deletes the file, with a line saying so: a plan and its commit, as a
/// manual entry's merge is.
LeftOver FinishLeftOverManualEntry(Program& p, console::Indicator& indicator,
                                   datafile::BackupMarks& marks);

}  // namespace fwgt::manual
