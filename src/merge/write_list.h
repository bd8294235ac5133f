#pragma once

#include <optional>
#include <span>
#include <vector>

#include "datafile/log_marks.h"
#include "dos/file_writes.h"
#include "files/file_version.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "run/stamp.h"

namespace fwgt::merge {

/// Raises the run-time error of a read-only data file when the list's file is one, or, before
/// ALPHA.FWX with sorting by extension enabled, when EXTEN.FWX is: the run stops before
/// anything is written, and the two lists never part over it.
void RefuseReadOnlyLists(Program& p, List list);

/// A list merged by a plan and waiting for its commit to write its data file.
struct ListToWrite {
  List list = List::kAlphabetical;
  std::vector<Slot> records;
  Stamp last;  // the last entry the file is written with
  std::optional<files::FileVersion> read;  // the data file as the plan read it
  /// An update's: what it took from this machine's usage log, whose mark goes with the list.
  std::optional<datafile::MarkToSet> mark;
};

/// Writes the lists' data files anew together: each text to a temporary file of its own, each
/// synced, and only then each put in place under its name, in turn, the renames left to
/// `syncs`. A failure before the first rename leaves every file as it was.
void WriteLists(Program& p, std::span<const ListToWrite> lists, dos::DirSyncs& syncs);

}  // namespace fwgt::merge
