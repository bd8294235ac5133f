#include "datafile/list_order.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fwgt::datafile {

bool AlphaBefore(const Slot& x, const Slot& y) {
  // By unsigned character code, which is how DOS orders code page 437 text.
  const SlotNumbers a = NumbersOf(x), b = NumbersOf(y);
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

namespace {

// Bit i set where byte i of the slot is c.
unsigned PlacesOf(const Slot& s, char c) {
#if defined(__SSE2__)
  // The slot's bytes, then four zeros, which are neither a dot nor a blank.
  std::uint64_t first_eight;
  std::uint32_t last_four;
  std::memcpy(&first_eight, s.data(), sizeof first_eight);
  std::memcpy(&last_four, s.data() + sizeof first_eight, sizeof last_four);
  const __m128i bytes = _mm_set_epi64x(last_four, static_cast<long long>(first_eight));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
  unsigned places = 0;
  for (unsigned i = 0; i < s.size(); ++i) places |= unsigned{s[i] == c} << i;
  return places;
#endif
}

// The extension key is the text after the slot's first dot up to its first blank (or its 12th
// character), compared as a text of its own length: its characters as numbers padded with
// zeros, then its length, so that a key that begins a longer one is smaller, a zero byte in it
// too.
OrderRank ExtensionRank(const Slot& s) {
  OrderRank rank;
  rank.slot = NumbersOf(s);
  const unsigned dots = PlacesOf(s, '.');
  if (dots == 0) return rank;
  const int dot = std::countr_zero(dots);
  const unsigned blanks_after = PlacesOf(s, ' ') >> (dot + 1) << (dot + 1);
  const int end = blanks_after != 0 ? std::countr_zero(blanks_after) : static_cast<int>(s.size());
  const int length = end - dot - 1;  // 0 to 11
  // The slot's twelve bytes as one number of 128 bits, moved up past the dot: the key leads.
  const int shift = 8 * (dot + 1);  // 8 to 96
  const std::uint64_t high = rank.slot.high, low = std::uint64_t{rank.slot.low} << 32;
  std::uint64_t key_high = shift < 64 ? high << shift | low >> (64 - shift) : low << (shift - 64);
  std::uint64_t key_low = shift < 64 ? low << shift : 0;
  // Only the key's own bytes: the first `kept` of eight bytes, the rest zero.
  auto first_bytes = [](int kept) { return kept >= 8 ? ~0ULL : ~(~0ULL >> (8 * kept)); };
  if (length < 8) {
    key_high &= first_bytes(length);
    key_low = 0;
  } else {
    key_low &= first_bytes(length - 8);
  }
  rank.key_high = key_high;
  rank.key_low = key_low | static_cast<std::uint64_t>(length) << 1 | 1;
  return rank;
}

}  // namespace

OrderRank RankOf(const Slot& s, ListOrder order) {
  if (order == ExtenBefore) return ExtensionRank(s);
  OrderRank rank;
  rank.slot = NumbersOf(s);
  return rank;
}

bool ExtenBefore(const Slot& x, const Slot& y) { return ExtensionRank(x) < ExtensionRank(y); }

std::vector<OrderRank> RanksOf(std::span<const Slot> slots, ListOrder order) {
  std::vector<OrderRank> ranks;
  ranks.reserve(slots.size());
  for (const Slot& s : slots) ranks.push_back(RankOf(s, order));
  return ranks;
}

namespace {

// Whether each record comes before the next, noting where each run of one extension key
// begins; `rank_of` is inlined, so that the alphabetical order compares the slots alone.
template <typename Run, typename RankOfSlot>
bool EachBeforeTheNext(std::span<const Slot> records, RankOfSlot rank_of, std::vector<Run>& runs) {
  OrderRank last;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const OrderRank rank = rank_of(records[i]);
    if (i == 0 || rank.key_high != last.key_high || rank.key_low != last.key_low) {
      if (i > 0 && (rank.key_high != last.key_high ? rank.key_high < last.key_high
                                                   : rank.key_low < last.key_low)) {
        return false;
      }
      runs.push_back({rank.key_high, rank.key_low, static_cast<long>(i)});
    } else if (rank.slot.high != last.slot.high ? rank.slot.high < last.slot.high
                                                : rank.slot.low <= last.slot.low) {
      return false;
    }
    last = rank;
  }
  return true;
}

}  // namespace

std::optional<OrderedRecords> OrderedRecords::Of(std::span<const Slot> records, ListOrder order) {
  OrderedRecords ordered(records, order);
  const bool each_before_the_next = order == ExtenBefore
                                        ? EachBeforeTheNext(records, ExtensionRank, ordered.runs_)
                                        : EachBeforeTheNext(
                                              records,
                                              [](const Slot& s) {
                                                return OrderRank{0, 0, NumbersOf(s)};
                                              },
                                              ordered.runs_);
  if (!each_before_the_next) return std::nullopt;
  return ordered;
}

long OrderedRecords::NotGreater(const OrderRank& rank) const {
  // The last run whose key is not greater than the rank's.
  const auto after =
      std::upper_bound(runs_.begin(), runs_.end(), rank, [](const OrderRank& r, const Run& run) {
        return r.key_high != run.key_high ? r.key_high < run.key_high : r.key_low < run.key_low;
      });
  if (after == runs_.begin()) return 0;
  const long end = after == runs_.end() ? static_cast<long>(records_.size()) : after->first;
  const Run& run = *(after - 1);
  if (run.key_high != rank.key_high || run.key_low != rank.key_low) return end;
  // Within the run the slots alone decide.
  const auto by_slot = [](const SlotNumbers& n, const Slot& record) {
    const SlotNumbers r = NumbersOf(record);
    return n.high != r.high ? n.high < r.high : n.low < r.low;
  };
  return std::upper_bound(records_.begin() + run.first, records_.begin() + end, rank.slot,
                          by_slot) -
         records_.begin();
}

ListOrder OrderOf(List list) { return list == List::kExtension ? ExtenBefore : AlphaBefore; }

}  // namespace fwgt::datafile
