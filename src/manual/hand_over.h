#pragma once

#include <optional>
#include <span>
#include <vector>

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::manual {

/// Writes the names to the hand-over file, one 12-character field a line.
void WriteHandOverFile(Program& p, std::span<const Slot> names);

/// Reads the n names of the hand-over file, for the records of EXTEN.FWX loaded in `exten`.
/// Returns nullopt when the list cannot hold them all (the capacity alert has been shown), or
/// when the file is no longer the one this entry wrote (an alert says why); the file stays.
std::optional<std::vector<Slot>> ReadHandOverFile(Program& p, const FilenameTable& exten, long n);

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

}  // namespace fwgt::manual
