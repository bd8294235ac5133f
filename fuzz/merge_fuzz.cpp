// The merge on arbitrary tables: a sorted run of records, new names behind it, in either
// list's order. The passes counted from where the names land are the passes made over the
// placed table, and the merged list is in order and holds no name twice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "datafile/list_order.h"
#include "merge/merge.h"
#include "merge/table_sort.h"
#include "run/filename_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const fwgt::List list = data[0] & 1 ? fwgt::List::kExtension : fwgt::List::kAlphabetical;
  const fwgt::datafile::ListOrder order = fwgt::datafile::OrderOf(list);
  const std::string_view names(reinterpret_cast<const char*>(data) + 2, size - 2);
  const long count = static_cast<long>(std::min<size_t>(names.size() / 4, 200));
  if (count == 0) return 0;
  const long r = data[1] % (count + 1);

  fwgt::FilenameTable table;
  table.Create(count);
  for (long i = 1; i <= count; ++i) {
    table.Store(i, names.substr(static_cast<size_t>(i - 1) * 4, 4));
  }
  // The records on disk are in order already; the new names are not.
  std::sort(&table[1], &table[1] + r, order);
  table.set_count(count);
  const std::vector<fwgt::Slot> records(&table[1], &table[1] + r);
  const std::vector<fwgt::Slot> fresh(&table[1] + r, &table[1] + count);

  // The passes counted from where the names land are the passes made.
  const auto ordered = fwgt::datafile::OrderedRecords::Of(records, order);
  const long counted =
      ordered ? fwgt::merge::PassesAfterPlacing(*ordered, fwgt::datafile::RanksOf(fresh, order))
              : 0;
  fwgt::merge::PlaceNewNames(table, r, order);
  const long made = fwgt::merge::ExchangePasses(table, order);
  if (ordered && counted != made) __builtin_trap();
  const fwgt::merge::Merged merged = fwgt::merge::MergeNames(records, fresh, order);
  if (merged.passes != made) __builtin_trap();
  for (std::size_t i = 1; i < merged.list.size(); ++i) {
    if (!order(merged.list[i - 1], merged.list[i])) __builtin_trap();
  }
  return 0;
}
