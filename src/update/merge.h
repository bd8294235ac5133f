#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "datafile/data_file.h"
#include "run/program.h"
#include "update/log_line.h"

namespace fwgt::update {

/// The counts an update or a manual entry carries through its merges.
struct MergeCounts {
  long taken = 0;          // the new names, less the duplicates removed
  long pre_duplicate = 0;  // the taken count of the alphabetical merge before duplicates
  bool pre_duplicate_set = false;
  long new_entries = 0;  // counts down in the duplicate lines; 0 at each pass
  Stamp to_write;        // lines 2 and 3 of the file written
};

/// Who merges: the usage-log update or a manual entry (their screens differ).
enum class MergeFor { kUpdate, kManualEntry };

/// Puts the taken names (the last counts.taken slots of the table) into the list's order
/// behind the "Sorting" line and its dots, and removes every duplicate with its line.
void SortNewNames(Program& p, List list, MergeCounts& counts, MergeFor who);

/// Backs up the list's data file when the configuration asks for it, then writes it anew
/// from the filename table, with the signature its load found and counts.to_write.
void WriteList(Program& p, List list, const datafile::Loaded& loaded,
               datafile::BackupMarks& backups, const MergeCounts& counts);

/// A manual entry's merge: the alphabetical list holds its loaded records followed by n typed
/// names. Sorts and writes ALPHA.FWX, with sorting by extension enabled runs the extension
/// pass through the hand-over file temp.fwx, and ends with the manual entry's last prompt.
/// Returns false when nothing was merged and the names are to go back to the review, the
/// table as it was: the user gave up waiting for another copy, or ALPHA.FWX as it is now
/// cannot take them (an alert has said why).
[[nodiscard]] bool MergeManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                      long n);

}  // namespace fwgt::update
