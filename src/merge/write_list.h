#pragma once

#include <span>

#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "run/stamp.h"

namespace fwgt::merge {

/// Whether a list is written when every new name was recorded already.
enum class AllRecorded {
  kWrite,  // an update: the file takes the new date and time, so the log is not read again
  kLeave,  // a manual entry: the file stays as it is
};

/// Merges the n new names into the list's records behind the "Sorting" line already written
/// and shows what the merge came to. Then backs up the list's data file when the
/// configuration asks for it and writes it anew with `last` as its last entry; a read-only
/// data file (or, before ALPHA.FWX with sorting by extension enabled, a read-only EXTEN.FWX)
/// stops the run before anything is written. Returns the duplicates removed.
long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups,
                   AllRecorded all_recorded);

}  // namespace fwgt::merge
