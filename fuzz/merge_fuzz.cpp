// The merge on arbitrary tables: a sorted run of records, new names behind it, in either
// list's order. Afterwards the table is in order and holds no name twice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datafile/list_order.h"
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

  fwgt::merge::PlaceNewNames(table, r, order);
  fwgt::merge::ExchangePasses(table, order);
  fwgt::merge::RemoveDuplicates(table);
  for (long i = 2; i <= table.count(); ++i) {
    if (order(table[i], table[i - 1]) || table[i] == table[i - 1]) __builtin_trap();
  }
  return 0;
}
