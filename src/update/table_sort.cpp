#include "update/table_sort.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fwgt::update {

using datafile::FilenameTable;
using datafile::ListOrder;
using datafile::Slot;

void PlaceNewNames(FilenameTable& table, long r, ListOrder order) {
  if (table.count() <= r) return;
  Slot* first = &table[1];
  Slot* const scan_end = first + r;
  // A loaded file in its own order stays in order while names are placed into it, and then
  // the first slot that does not come before a name is found by halving.
  const bool sorted = std::is_sorted(first, scan_end, order);
  for (long k = r + 1; k <= table.count(); ++k) {
    const Slot name = table[k];
    Slot* at = sorted ? std::lower_bound(first, scan_end, name, order)
                      : std::find_if(first, scan_end,
                                     [&](const Slot& s) { return !order(s, name); });
    if (at == scan_end) continue;
    std::memmove(at + 1, at, static_cast<std::size_t>(&table[k] - at) * sizeof(Slot));
    *at = name;
  }
}

long ExchangePasses(FilenameTable& table, ListOrder order) {
  long passes = 0;
  bool exchanged;
  do {
    ++passes;
    exchanged = false;
    for (long a = 1; a < table.count(); ++a) {
      if (order(table[a + 1], table[a])) {
        std::swap(table[a], table[a + 1]);
        exchanged = true;
      }
    }
  } while (exchanged);
  return passes;
}

std::vector<Slot> RemoveDuplicates(FilenameTable& table) {
  // Removing the last equal pair never makes a new pair at or after it, so one scan from
  // the end meets the pairs in the order the removals report them.
  std::vector<Slot> reported;
  if (table.count() < 2) return reported;
  for (long a = table.count() - 1; a >= 1; --a) {
    if (table[a] == table[a + 1]) reported.push_back(table[a]);
  }
  Slot* first = &table[1];
  table.set_count(std::unique(first, first + table.count()) - first);
  return reported;
}

}  // namespace fwgt::update
