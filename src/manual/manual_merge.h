#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::manual {

/// A manual entry's merge: `table` holds ALPHA.FWX's loaded records followed by n typed names.
/// Merges and writes ALPHA.FWX, with sorting by extension enabled runs the extension pass
/// through the hand-over file temp.fwx, and ends with the manual entry's last prompt.
/// Returns false when nothing was merged and the names are to go back to the review, the
/// table as it was: the user gave up waiting for another copy, or ALPHA.FWX as it is now
/// cannot take them (an alert has said why).
[[nodiscard]] bool MergeManualEntry(Program& p, console::Indicator& indicator,
                                    datafile::BackupMarks& backups, FilenameTable& table, long n);

}  // namespace fwgt::manual
