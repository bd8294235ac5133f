#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "manual/entry_state.h"
#include "run/program.h"

namespace fwgt::manual {

/// What the review ended with.
enum class ReviewOutcome {
  kMoreEntries,  // typing goes on
  kRestart,      // every name was deleted and the user asked for more: start again
  kDone,         // aborted, merged, or nothing left: back to the main menu
};

/// The review of the typed names: the paged list, the question, corrections and deletions,
/// and on acceptance the merge of the names into the data files.
ReviewOutcome Review(Program& p, EntryState& state, console::Indicator& indicator,
                     datafile::BackupMarks& backups);

/// The message when the last slot has been filled, ending with "Hit <Enter> to continue: ".
void CapacityReachedMessage(Program& p);

}  // namespace fwgt::manual
