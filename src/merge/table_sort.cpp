#include "merge/table_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace fwgt::merge {

using datafile::ListOrder;
using datafile::OrderRank;

void PlaceNewNames(FilenameTable& table, long r, ListOrder order) {
  if (table.count() <= r || r == 0) return;
  Slot* first = &table[1];
  // The ranks of the first r slots, kept beside them as they move.
  std::vector<OrderRank> ranks = datafile::RanksOf({first, static_cast<std::size_t>(r)}, order);
  for (long k = r + 1; k <= table.count(); ++k) {
    const Slot name = table[k];
    const OrderRank rank = datafile::RankOf(name, order);
    const auto at = std::find_if(ranks.begin(), ranks.end(),
                                 [&](const OrderRank& slot) { return !(slot < rank); });
    if (at == ranks.end()) continue;
    Slot* const to = first + (at - ranks.begin());
    std::memmove(to + 1, to, static_cast<std::size_t>(&table[k] - to) * sizeof(Slot));
    *to = name;
    std::move_backward(at, ranks.end() - 1, ranks.end());
    *at = rank;
  }
}

namespace {

// Each exchange pass moves a slot one place up past the one slot before it that it should
// come before, and only while there is such a slot; so the passes that exchange are as many
// as the most slots before one slot that it should come before, and the slots end in their
// order. Slots that come before neither are the same slot, so that order is the sorted one.

// For each rank in turn, how many of those before it are greater, in n log n steps: the ranks
// sorted, then counted off a Fenwick tree of their places in that order.
std::vector<long> GreaterBefore(std::span<const OrderRank> ranks) {
  const long n = static_cast<long>(ranks.size());
  std::vector<long> by_rank(static_cast<std::size_t>(n));
  std::iota(by_rank.begin(), by_rank.end(), 0L);
  std::sort(by_rank.begin(), by_rank.end(), [&](long x, long y) { return ranks[x] < ranks[y]; });
  // Equal ranks share a place; places count from 1 for the tree.
  std::vector<long> place(static_cast<std::size_t>(n));
  long places = 0;
  for (long k = 0; k < n; ++k) {
    if (k == 0 || ranks[by_rank[k - 1]] < ranks[by_rank[k]]) ++places;
    place[by_rank[k]] = places;
  }
  std::vector<long> tree(static_cast<std::size_t>(places) + 1, 0);
  std::vector<long> greater(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    long not_greater = 0;
    for (long p = place[i]; p > 0; p -= p & -p) not_greater += tree[p];
    greater[i] = i - not_greater;
    for (long p = place[i]; p <= places; p += p & -p) ++tree[p];
  }
  return greater;
}

// Where the placing puts the new names in records that are in their order. Name by name, each
// goes to the first of the first r slots that does not come before it, which keeps those r
// slots in order, and the last of them moves out behind them; a name that all r come before
// stays where it is. So the first r slots are always the records not yet moved out (the
// first of them) and the names placed so far, and behind them come the slots moved out (the
// latest first) and then the names that stayed (in turn).
struct Landing {
  long records_kept = 0;          // the first records_kept records are among the first r slots
  std::vector<OrderRank> placed;  // the names among them, in their order
  std::vector<OrderRank> behind;  // the slots behind the first r, in turn
};

Landing Land(std::span<const Slot> records, std::span<const OrderRank> names, ListOrder order) {
  Landing l;
  l.records_kept = static_cast<long>(records.size());
  std::vector<OrderRank> moved_out;
  std::vector<OrderRank> stayed;
  for (const OrderRank& name : names) {
    if (records.empty()) {
      stayed.push_back(name);
      continue;
    }
    // The last of the first r slots: a placed name comes before an equal record, as a name
    // goes before every slot it does not come after.
    OrderRank last_record;
    if (l.records_kept > 0) last_record = datafile::RankOf(records[l.records_kept - 1], order);
    const bool last_is_record =
        l.placed.empty() || (l.records_kept > 0 && !(last_record < l.placed.back()));
    const OrderRank last = last_is_record ? last_record : l.placed.back();
    if (last < name) {
      stayed.push_back(name);
      continue;
    }
    moved_out.push_back(last);
    if (last_is_record) {
      --l.records_kept;
    } else {
      l.placed.pop_back();
    }
    l.placed.insert(std::lower_bound(l.placed.begin(), l.placed.end(), name), name);
  }
  l.behind.assign(moved_out.rbegin(), moved_out.rend());
  l.behind.insert(l.behind.end(), stayed.begin(), stayed.end());
  return l;
}

}  // namespace

long ExchangePasses(FilenameTable& table, ListOrder order) {
  const long n = table.count();
  if (n < 2) return 1;
  Slot* first = &table[1];
  std::vector<OrderRank> ranks = datafile::RanksOf({first, static_cast<std::size_t>(n)}, order);
  const std::vector<long> greater = GreaterBefore(ranks);
  std::sort(ranks.begin(), ranks.end());
  for (long k = 0; k < n; ++k) first[k] = SlotOf(ranks[k].slot);
  return *std::max_element(greater.begin(), greater.end()) + 1;
}

long PassesAfterPlacing(const datafile::OrderedRecords& records, std::span<const OrderRank> names) {
  // The first r slots are in order after the placing: only a slot behind them is passed over
  // by the exchanges, past the slots before it that it should come before.
  const Landing l = Land(records.slots(), names, records.order());
  const std::vector<long> greater_behind = GreaterBefore(l.behind);
  long most = 0;
  for (std::size_t j = 0; j < l.behind.size(); ++j) {
    const OrderRank& rank = l.behind[j];
    const long placed_greater =
        l.placed.end() - std::upper_bound(l.placed.begin(), l.placed.end(), rank);
    const long records_greater = std::max(0L, l.records_kept - records.NotGreater(rank));
    most = std::max(most, greater_behind[j] + placed_greater + records_greater);
  }
  return most + 1;
}

std::vector<Slot> RemoveDuplicates(std::vector<Slot>& slots) {
  // Removing the last equal pair never makes a new pair at or after it, so one scan from
  // the end meets the pairs in the order the removals report them.
  std::vector<Slot> reported;
  for (std::size_t a = slots.size(); a >= 2; --a) {
    if (SameSlot(slots[a - 2], slots[a - 1])) reported.push_back(slots[a - 2]);
  }
  slots.erase(std::unique(slots.begin(), slots.end(), SameSlot), slots.end());
  return reported;
}

}  // namespace fwgt::merge
