#include "update/table_sort.h"

#include <algorithm>
#include <cstring>

namespace fwgt::update {

using datafile::ListOrder;

void PlaceNewNames(FilenameTable& table, long r, ListOrder order) {
  if (table.count() <= r) return;
  Slot* first = &table[1];
  Slot* const scan_end = first + r;
  // A loaded file in its own order stays in order while names are placed into it, and then
  // the first slot that does not come before a name is found by halving.
  const bool sorted = std::is_sorted(first, scan_end, order);
  for (long k = r + 1; k <= table.count(); ++k) {
    const Slot name = table[k];
    Slot* at = sorted
                   ? std::lower_bound(first, scan_end, name, order)
                   : std::find_if(first, scan_end, [&](const Slot& s) { return !order(s, name); });
    if (at == scan_end) continue;
    std::memmove(at + 1, at, static_cast<std::size_t>(&table[k] - at) * sizeof(Slot));
    *at = name;
  }
}

long ExchangePasses(FilenameTable& table, ListOrder order) {
  // Each pass moves a slot one place up past the one slot before it that it should come
  // before, and only while there is such a slot; so the passes that exchange are as many as
  // the most slots before one slot that it should come before, and the slots end as a stable
  // sort leaves them. Counting them takes n log n steps where the passes take n squared.
  const long n = table.count();
  if (n < 2) return 1;
  Slot* first = &table[1];
  std::vector<long> by_order(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) by_order[i] = i;
  std::stable_sort(by_order.begin(), by_order.end(),
                   [&](long x, long y) { return order(first[x], first[y]); });
  // Equal slots share a rank; ranks count from 1 for the tree below.
  std::vector<long> rank(static_cast<std::size_t>(n));
  long next_rank = 0;
  for (long k = 0; k < n; ++k) {
    if (k == 0 || order(first[by_order[k - 1]], first[by_order[k]])) ++next_rank;
    rank[by_order[k]] = next_rank;
  }
  // A Fenwick tree over the ranks counts the slots already met that rank no higher.
  std::vector<long> tree(static_cast<std::size_t>(next_rank) + 1, 0);
  long most_before = 0;
  for (long i = 0; i < n; ++i) {
    long not_after = 0;
    for (long r = rank[i]; r > 0; r -= r & -r) not_after += tree[r];
    most_before = std::max(most_before, i - not_after);
    for (long r = rank[i]; r <= next_rank; r += r & -r) ++tree[r];
  }
  std::vector<Slot> sorted(static_cast<std::size_t>(n));
  for (long k = 0; k < n; ++k) sorted[k] = first[by_order[k]];
  std::copy(sorted.begin(), sorted.end(), first);
  return most_before + 1;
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
