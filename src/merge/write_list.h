#pragma once

#include <span>
#include <vector>

#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "run/stamp.h"

namespace fwgt::merge {

/// Raises the run-time error of a read-only data file when the list's file is one, or, before
/// ALPHA.FWX with sorting by extension enabled, when EXTEN.FWX is: the run stops before
/// anything is written, and the two lists never part over it.
void RefuseReadOnlyLists(Program& p, List list);

/// A list merged and waiting for its data file to be written.
struct ListToWrite {
  List list = List::kAlphabetical;
  std::vector<Slot> records;
  Stamp last;  // the last entry the file is written with
};

/// Writes the lists' data files anew together: each text to a temporary file of its own, each
/// synced, and only then each put in place under its name, in turn. A failure before the
/// first rename leaves every file as it was.
void WriteLists(Program& p, std::span<const ListToWrite> lists);

/// A manual entry's merge and write: merges the n new names into the list's records behind
/// the "Sorting" line already written and shows what the merge came to. Unless every name was
/// recorded already, the list's data file is then backed up when the configuration asks for
/// it and written anew with `last` as its last entry, after RefuseReadOnlyLists. Returns the
/// duplicates removed.
long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups);

}  // namespace fwgt::merge
