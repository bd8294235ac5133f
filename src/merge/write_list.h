#pragma once

#include <span>

#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "run/stamp.h"

namespace fwgt::merge {

/// Backs up the list's data file when the configuration asks for it, then writes it anew
/// with `last` as its last entry and `records` as its records. A read-only data file (or,
/// before ALPHA.FWX with sorting by extension enabled, a read-only EXTEN.FWX) stops it before
/// anything is written.
void WriteList(Program& p, List list, std::span<const Slot> records, Stamp last,
               datafile::BackupMarks& backups);

/// Whether a list is written when every new name was recorded already.
enum class AllRecorded {
  kWrite,  // an update: the file takes the new date and time, so the log is not read again
  kLeave,  // a manual entry: the file stays as it is
};

/// Merges the n new names into the list's records behind the "Sorting" line already written,
/// shows what the merge came to and writes the list with `last` as its last entry. Returns
/// the duplicates removed.
long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups,
                   AllRecorded all_recorded);

}  // namespace fwgt::merge
