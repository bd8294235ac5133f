#include "datafile/list_order.h"

#include <algorithm>
#include <cstring>

namespace fwgt::datafile {

bool AlphaBefore(const Slot& x, const Slot& y) {
  // By unsigned character code, which is how DOS orders code page 437 text.
  const SlotNumbers a = NumbersOf(x), b = NumbersOf(y);
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

ExtensionSortKey SortKeyOf(const Slot& s) {
  // A plain loop over the 12 characters: quicker than calls of memchr on so few.
  std::size_t dot = 0;
  while (dot < s.size() && s[dot] != '.') ++dot;
  if (dot == s.size()) return {};
  std::size_t end = dot + 1;
  while (end < s.size() && s[end] != ' ') ++end;
  return {true, std::string_view(s.data() + dot + 1, end - dot - 1)};
}

bool InOrder(const Slot* first, const Slot* last, ListOrder order) {
  if (order != ExtenBefore) return std::is_sorted(first, last, order);
  // Each slot's key is found once, not once for each of its two comparisons.
  if (first == last) return true;
  ExtensionSortKey key = SortKeyOf(*first);
  for (const Slot* s = first + 1; s != last; ++s) {
    const ExtensionSortKey next = SortKeyOf(*s);
    if (ExtenBeforeByKeys(*s, next, *(s - 1), key)) return false;
    key = next;
  }
  return true;
}

bool ExtenBeforeByKeys(const Slot& x, const ExtensionSortKey& x_key, const Slot& y,
                       const ExtensionSortKey& y_key) {
  if (x_key.dot != y_key.dot) return y_key.dot;
  if (x_key.dot) {
    // string_view compares unsigned too, and a key that begins a longer key is smaller.
    int keys = x_key.key.compare(y_key.key);
    if (keys != 0) return keys < 0;
  }
  return AlphaBefore(x, y);
}

bool ExtenBefore(const Slot& x, const Slot& y) {
  return ExtenBeforeByKeys(x, SortKeyOf(x), y, SortKeyOf(y));
}

ListOrder OrderOf(List list) { return list == List::kExtension ? ExtenBefore : AlphaBefore; }

}  // namespace fwgt::datafile
