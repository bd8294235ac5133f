#pragma once

#include "console/console.h"
#include "merge/merge.h"
#include "run/program.h"

namespace fwgt::merge {

/// Where the "Sorting" line goes.
enum class SortingAt {
  // At the cursor, below the load's erased "Working ..." line; a merge of one name into the
  // extension list writes an empty line first.
  kCursor,
  // Two rows up, at column 1: the empty row between a manual entry's "Reading EXTEN.FWX" line
  // and the erased "Working ..." line.
  kTwoRowsUp,
};

/// Writes the "Sorting" line of a merge of n new names into r records, without a new line.
void SortingLine(console::Console& con, List list, SortingAt at, long r, long n);

/// Writes what a merge of n new names came to after its "Sorting" line: a dot for each name
/// placed and one for each exchange pass, then a line for each duplicate removed, with the
/// new entries counting down from n.
void ShowMerged(console::Console& con, long n, const Merged& merged);

}  // namespace fwgt::merge
