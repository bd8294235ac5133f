#pragma once

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::manual {

/// A manual entry's merge: `table` holds ALPHA.FWX's loaded records followed by n typed names.
/// A plan of its own (ALPHA.FWX read afresh, both merges, their back-up questions, with no
/// lock held) and the commit both lists take the names in, the plan run again while another
/// copy has changed a file it read; then the manual entry's last prompt. With sorting by
/// extension the names wait in the hand-over file temp.fwx while the lists take them.
/// Returns false when nothing was merged and the names are to go back to the review, the
/// table as it was: the user gave up waiting for another copy, or ALPHA.FWX as it is now
/// cannot take them (an alert has said why).
[[nodiscard]] bool MergeManualEntry(Program& p, console::Indicator& indicator,
                                    datafile::BackupMarks& marks, FilenameTable& table, long n);

}  // namespace fwgt::manual
