#pragma once

#include <span>
#include <vector>

#include "datafile/list_order.h"
#include "run/filename_table.h"

namespace fwgt::merge {

/// What merging new names into a list comes to: the list, and what its screen lines show.
struct Merged {
  std::vector<Slot> list;  // the records and the new names in the list's order, each once
  long passes = 1;         // the exchange passes made, the last (which exchanges nothing) too
  // The kept copy of each duplicate removed, in the order the lines report them: from the end
  // of the list towards its start.
  std::vector<Slot> duplicates;
};

/// Merges new names (in the order they came) into a list's records (as they stand in its
/// file): each name placed among the records, then exchange passes until the list is in its
/// order, then every duplicate removed. Touches no file and no screen.
Merged MergeNames(std::span<const Slot> records, std::span<const Slot> names,
                  datafile::ListOrder order);

}  // namespace fwgt::merge
