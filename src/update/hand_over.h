#pragma once

#include <string>
#include <vector>

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::update {

/// Writes the last n slots of the table to the hand-over file, one 12-character field a line.
void WriteHandOverFile(Program& p, long n);

/// Reads `names` fields of the hand-over file into the table behind the records of EXTEN.FWX.
/// Returns false when the table cannot hold them all (the capacity alert has been shown; the
/// file stays).
bool ReadHandOverFile(Program& p, long names);

/// Deletes the hand-over file the DOS way, "del temp.fwx".
void DeleteHandOverFile(Program& p);

/// What finishing a left-over hand-over file came to.
enum class LeftOver {
  kNone,      // there was none: the screen is as it was
  kFinished,  // its names are in both data files and it is gone; the screen was used
  kStopped,   // an alert stopped it: back to the main menu
};

/// Before an operation that writes data files: when a manual entry left its hand-over file
/// behind, brings its names into each data file that lacks them (each keeping its own
/// last-entry date and time) and deletes the file, with a line saying so.
LeftOver FinishLeftOverManualEntry(Program& p, console::Indicator& indicator,
                                   datafile::BackupMarks& backups);

}  // namespace fwgt::update
