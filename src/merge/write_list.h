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

}  // namespace fwgt::merge
