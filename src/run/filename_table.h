#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dos/name_rules.h"

namespace fwgt {

/// One slot of the filename table: exactly 12 characters, blank-padded.
using Slot = std::array<char, dos::kLongestName>;

/// Makes a slot of a text: cut to its first 12 characters or padded with blanks.
Slot MakeSlot(std::string_view text);
inline std::string_view View(const Slot& s) { return {s.data(), s.size()}; }

/// A slot's 12 characters as two numbers, the first eight and the last four, which order
/// as the characters do compared one by one as unsigned char: a slot is compared in two
/// steps rather than by a call of memcmp, many thousand times a merge.
struct SlotNumbers {
  std::uint64_t high;
  std::uint32_t low;
};
inline SlotNumbers NumbersOf(const Slot& s) {
  SlotNumbers n;
  std::memcpy(&n.high, s.data(), sizeof n.high);
  std::memcpy(&n.low, s.data() + sizeof n.high, sizeof n.low);
  if constexpr (std::endian::native == std::endian::little) {
    n.high = __builtin_bswap64(n.high);
    n.low = __builtin_bswap32(n.low);
  }
  return n;
}
/// The slot whose numbers they are.
inline Slot SlotOf(SlotNumbers n) {
  if constexpr (std::endian::native == std::endian::little) {
    n.high = __builtin_bswap64(n.high);
    n.low = __builtin_bswap32(n.low);
  }
  Slot s;
  std::memcpy(s.data(), &n.high, sizeof n.high);
  std::memcpy(s.data() + sizeof n.high, &n.low, sizeof n.low);
  return s;
}
inline bool SameSlot(const Slot& x, const Slot& y) {
  const SlotNumbers a = NumbersOf(x), b = NumbersOf(y);
  return a.high == b.high && a.low == b.low;
}
/// The slot's name: its characters up to the first blank.
std::string_view NameOf(const Slot& s);

/// The filename table: slots 1 to the capacity, slots 1 to the record count in use.
class FilenameTable {
 public:
  /// Re-creates the table empty with the given number of slots.
  void Create(long capacity);
  long capacity() const { return static_cast<long>(slots_.size()); }
  long count() const { return count_; }
  void set_count(long n) {
    if (n < 0 || n > capacity()) throw std::out_of_range("record count beyond the filename table");
    count_ = n;
  }

  /// Slot i, 1-based.
  Slot& operator[](long i) { return slots_[Index(i)]; }
  const Slot& operator[](long i) const { return slots_[Index(i)]; }
  void Store(long i, std::string_view text) { slots_[Index(i)] = MakeSlot(text); }
  /// Slots 1 to the record count, in order.
  std::span<const Slot> InUse() const { return {slots_.data(), static_cast<std::size_t>(count_)}; }

 private:
  // Where slot i is kept. An index outside 1 to the capacity is a fault of the caller's,
  // stopped here in every build: it ends the run as an internal error rather than writing
  // past the table (names from a file are counted against the capacity before they go in).
  std::size_t Index(long i) const {
    if (i < 1 || i > capacity()) throw std::out_of_range("slot index outside the filename table");
    return static_cast<std::size_t>(i - 1);
  }

  std::vector<Slot> slots_;
  long count_ = 0;
};

}  // namespace fwgt
