#include "merge/merge.h"

#include <algorithm>

#include "merge/table_sort.h"

namespace fwgt::merge {

namespace {

using datafile::OrderRank;

// The records with the names (ranked, in their order) merged in, each behind the records it
// does not come after; a name equal to the slot before it is a duplicate, and goes.
void MergeSorted(const datafile::OrderedRecords& ordered, std::span<const OrderRank> names,
                 Merged& merged) {
  const std::span<const Slot> records = ordered.slots();
  merged.list.reserve(records.size() + names.size());
  long from = 0;
  for (const OrderRank& name : names) {
    const long to = ordered.NotGreater(name);
    merged.list.insert(merged.list.end(), records.begin() + from, records.begin() + to);
    from = to;
    const Slot slot = SlotOf(name.slot);
    if (!merged.list.empty() && SameSlot(merged.list.back(), slot)) {
      merged.duplicates.push_back(slot);
    } else {
      merged.list.push_back(slot);
    }
  }
  merged.list.insert(merged.list.end(), records.begin() + from, records.end());
  // Reported from the end of the list towards its start.
  std::reverse(merged.duplicates.begin(), merged.duplicates.end());
}

}  // namespace

Merged MergeNames(std::span<const Slot> records, std::span<const Slot> names,
                  datafile::ListOrder order) {
  Merged merged;
  // A file in its own order, each name once, as every copy of the program writes it, takes
  // the quick way: the names are merged in, and the passes found from where they land.
  if (const auto ordered = datafile::OrderedRecords::Of(records, order)) {
    std::vector<OrderRank> ranks = datafile::RanksOf(names, order);
    merged.passes = PassesAfterPlacing(*ordered, ranks);
    std::sort(ranks.begin(), ranks.end());
    MergeSorted(*ordered, ranks, merged);
    return merged;
  }
  const long r = static_cast<long>(records.size());
  FilenameTable table;
  table.Create(r + static_cast<long>(names.size()));
  std::copy(records.begin(), records.end(), &table[1]);
  std::copy(names.begin(), names.end(), &table[1] + r);
  table.set_count(table.capacity());
  PlaceNewNames(table, r, order);
  merged.passes = ExchangePasses(table, order);
  merged.list.assign(table.InUse().begin(), table.InUse().end());
  merged.duplicates = RemoveDuplicates(merged.list);
  return merged;
}

}  // namespace fwgt::merge
