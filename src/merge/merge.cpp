/*
 * Merges in memory by laying the records in slots 1 to r with the new names behind them, then
 * placing, sorting and removing duplicates. The sort must precede the removal, which compares only
 * neighbouring slots.
 */
#include "merge/merge.h"

#include <algorithm>

#include "merge/table_sort.h"

namespace fwgt::merge {

Merged MergeNames(std::span<const Slot> records, std::span<const Slot> names,
                  datafile::ListOrder order) {
  const long r = static_cast<long>(records.size());
  const long count = r + static_cast<long>(names.size());
  FilenameTable table;
  table.Create(count);
  // With nothing to copy, slot 1 is not touched.
  if (count > 0) {
    std::copy(records.begin(), records.end(), &table[1]);
    std::copy(names.begin(), names.end(), &table[1] + r);
  }
  table.set_count(count);
  Merged merged;
  PlaceNewNames(table, r, order);
  merged.passes = ExchangePasses(table, order);
  merged.duplicates = RemoveDuplicates(table);
  merged.list.assign(table.InUse().begin(), table.InUse().end());
  return merged;
}

}  // namespace fwgt::merge
