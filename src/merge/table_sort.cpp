#include "merge/table_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace fwgt::merge {

using datafile::ListOrder;

namespace {

// The placing into a loaded file in its own order, without moving the table once per name.
// Slot by slot, each name goes to the first of the first r slots that does not come before
// it, which keeps those r slots in order, and the last of them moves out behind them; a name
// that all r come before stays where it is. So the first r slots stay the old records not yet
// moved out merged with the names placed so far, and behind them come the slots moved out
// (the latest first) and then the names that stayed (in turn).
void PlaceIntoOrderedRecords(Slot* first, long r, long n, ListOrder order) {
  std::vector<Slot> placed;  // the names among the first r slots, in their order there
  std::vector<Slot> moved_out;
  std::vector<Slot> stayed;
  long old_kept = r;  // old records still among the first r slots: first[0] to first[old_kept - 1]
  for (long k = r; k < n; ++k) {
    const Slot name = first[k];
    // The last of the first r slots: a placed name comes before an old record unless the
    // record comes before it, as a name goes before every slot it does not come after.
    const bool last_is_old =
        placed.empty() || (old_kept > 0 && !order(first[old_kept - 1], placed.back()));
    const Slot& last = last_is_old ? first[old_kept - 1] : placed.back();
    if (order(last, name)) {
      stayed.push_back(name);
      continue;
    }
    moved_out.push_back(last);
    if (last_is_old) {
      --old_kept;
    } else {
      placed.pop_back();
    }
    placed.insert(std::lower_bound(placed.begin(), placed.end(), name, order), name);
  }
  std::vector<Slot> tail(moved_out.rbegin(), moved_out.rend());
  tail.insert(tail.end(), stayed.begin(), stayed.end());
  // The placed names among the old records: each before the first record that does not
  // come before it, found by halving (the names are few, the records many).
  std::vector<Slot> front;
  front.reserve(static_cast<std::size_t>(r));
  const Slot* old = first;
  const Slot* const old_end = first + old_kept;
  for (const Slot& name : placed) {
    const Slot* at =
        std::partition_point(old, old_end, [&](const Slot& record) { return order(record, name); });
    front.insert(front.end(), old, at);
    front.push_back(name);
    old = at;
  }
  front.insert(front.end(), old, old_end);
  std::copy(front.begin(), front.end(), first);
  std::copy(tail.begin(), tail.end(), first + r);
}

}  // namespace

void PlaceNewNames(FilenameTable& table, long r, ListOrder order) {
  if (table.count() <= r || r == 0) return;
  Slot* first = &table[1];
  Slot* const scan_end = first + r;
  // A loaded file in its own order stays in order while names are placed into it.
  if (datafile::InOrder(first, scan_end, order)) {
    PlaceIntoOrderedRecords(first, r, table.count(), order);
    return;
  }
  for (long k = r + 1; k <= table.count(); ++k) {
    const Slot name = table[k];
    Slot* at = std::find_if(first, scan_end, [&](const Slot& s) { return !order(s, name); });
    if (at == scan_end) continue;
    std::memmove(at + 1, at, static_cast<std::size_t>(&table[k] - at) * sizeof(Slot));
    *at = name;
  }
}

namespace {

// Each exchange pass moves a slot one place up past the one slot before it that it should
// come before, and only while there is such a slot; so the passes that exchange are as many
// as the most slots before one slot that it should come before, and the slots end as a
// stable sort leaves them. Both ways below count them so, in far fewer steps than the passes.

// Sorts the places in `by_order` (0 to n - 1 in turn) stably by `before` as an insertion sort,
// which moves each slot up past exactly the slots before it that it should come before:
// quick for a table nearly in order, as it usually is once the new names have been placed.
// Returns that most, or -1 when it would take more than `budget` moves.
template <typename Before>
long InsertionSortCounting(std::vector<long>& by_order, Before before, long budget) {
  long most_before = 0;
  for (long i = 1; i < static_cast<long>(by_order.size()); ++i) {
    const long x = by_order[i];
    long j = i;
    for (; j > 0 && before(x, by_order[j - 1]); --j) {
      if (--budget < 0) return -1;
      by_order[j] = by_order[j - 1];
    }
    by_order[j] = x;
    most_before = std::max(most_before, i - j);
  }
  return most_before;
}

// The same for any table, in n log n steps: a stable sort, then a count by rank.
template <typename Before>
long StableSortCounting(std::vector<long>& by_order, Before before) {
  const long n = static_cast<long>(by_order.size());
  std::stable_sort(by_order.begin(), by_order.end(), before);
  // Equal slots share a rank; ranks count from 1 for the tree below.
  std::vector<long> rank(static_cast<std::size_t>(n));
  long next_rank = 0;
  for (long k = 0; k < n; ++k) {
    if (k == 0 || before(by_order[k - 1], by_order[k])) ++next_rank;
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
  return most_before;
}

// Sorts slots 1 to n stably by `before`, which compares them by their places, and returns
// the number of exchange passes that sort would have taken.
template <typename Before>
long SortCountingPasses(Slot* first, long n, Before before) {
  std::vector<long> by_order(static_cast<std::size_t>(n));
  std::iota(by_order.begin(), by_order.end(), 0L);
  long most_before = InsertionSortCounting(by_order, before, 8 * n);
  if (most_before < 0) {
    std::iota(by_order.begin(), by_order.end(), 0L);
    most_before = StableSortCounting(by_order, before);
  }
  std::vector<Slot> sorted(static_cast<std::size_t>(n));
  for (long k = 0; k < n; ++k) sorted[k] = first[by_order[k]];
  std::copy(sorted.begin(), sorted.end(), first);
  return most_before + 1;
}

}  // namespace

long ExchangePasses(FilenameTable& table, ListOrder order) {
  const long n = table.count();
  if (n < 2) return 1;
  Slot* first = &table[1];
  if (order == datafile::ExtenBefore) {
    // The extension order would find each slot's dot and key again in every comparison.
    std::vector<datafile::ExtensionSortKey> keys(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) keys[i] = datafile::SortKeyOf(first[i]);
    return SortCountingPasses(first, n, [&](long x, long y) {
      return datafile::ExtenBeforeByKeys(first[x], keys[x], first[y], keys[y]);
    });
  }
  return SortCountingPasses(first, n, [&](long x, long y) { return order(first[x], first[y]); });
}

std::vector<Slot> RemoveDuplicates(FilenameTable& table) {
  // Removing the last equal pair never makes a new pair at or after it, so one scan from
  // the end meets the pairs in the order the removals report them.
  std::vector<Slot> reported;
  if (table.count() < 2) return reported;
  for (long a = table.count() - 1; a >= 1; --a) {
    if (SameSlot(table[a], table[a + 1])) reported.push_back(table[a]);
  }
  Slot* first = &table[1];
  table.set_count(std::unique(first, first + table.count(), SameSlot) - first);
  return reported;
}

}  // namespace fwgt::merge
