#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::datafile {

/// True when slot x comes before slot y in ALPHA.FWX: the 12-character fields compared
/// character by character by unsigned character code, so a blank sorts first.
bool AlphaBefore(const Slot& x, const Slot& y);

/// True when slot x comes before slot y in EXTEN.FWX: names without a dot first, by their
/// fields; then names with a dot by extension key, equal keys by their fields.
bool ExtenBefore(const Slot& x, const Slot& y);

/// The order the given list is kept in.
using ListOrder = bool (*)(const Slot&, const Slot&);
ListOrder OrderOf(List list);

/// A slot's place in a list's order as numbers, found once for a slot that a sort compares
/// many times: ranks compare as their slots do in the order, and are equal only for equal
/// slots.
struct OrderRank {
  // The extension order's key: its first eight characters, then the next three, its length and
  // a mark that the slot has a dot at all; all 0 in the alphabetical order and for a slot
  // without a dot.
  std::uint64_t key_high = 0;
  std::uint64_t key_low = 0;
  SlotNumbers slot{};
};
inline bool operator<(const OrderRank& x, const OrderRank& y) {
  if (x.key_high != y.key_high) return x.key_high < y.key_high;
  if (x.key_low != y.key_low) return x.key_low < y.key_low;
  if (x.slot.high != y.slot.high) return x.slot.high < y.slot.high;
  return x.slot.low < y.slot.low;
}
OrderRank RankOf(const Slot& s, ListOrder order);
std::vector<OrderRank> RanksOf(std::span<const Slot> slots, ListOrder order);

/// Records found to be in a list's order, each once, to be searched by rank: each slot is
/// ranked once, as it is checked, and a search looks first among the runs of records that
/// share an extension key (all of them one run in the alphabetical order), then by the slots
/// alone.
class OrderedRecords {
 public:
  /// The records, or nothing when they are not in the order or hold a slot twice.
  static std::optional<OrderedRecords> Of(std::span<const Slot> records, ListOrder order);

  std::span<const Slot> slots() const { return records_; }
  ListOrder order() const { return order_; }
  /// How many records are not greater than `rank`: std::upper_bound's place.
  long NotGreater(const OrderRank& rank) const;

 private:
  struct Run {
    std::uint64_t key_high, key_low;
    long first;  // its first record
  };
  OrderedRecords(std::span<const Slot> records, ListOrder order)
      : records_(records), order_(order) {}

  std::span<const Slot> records_;
  ListOrder order_;
  std::vector<Run> runs_;
};

}  // namespace fwgt::datafile
