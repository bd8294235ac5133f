/*
 * Decides by extension whether a name is recorded: being listed must agree with the sign of
 * restriction 1. With no restrictions, or no sign on the first, every name passes.
 */
#include "merge/restriction_filter.h"

#include <algorithm>

namespace fwgt::merge {

bool RestrictionsAccept(const Restrictions& restrictions, std::string_view name) {
  int count = std::clamp(restrictions.count, 0, Restrictions::kSlots);
  if (count == 0 || restrictions.at(1).empty()) return true;
  char sign = restrictions.at(1)[0];
  if (sign != '-' && sign != '+') return true;
  bool include = sign == '+';
  std::size_t dot = name.find('.');
  // A name without a dot matches no restriction, so "-" lets it through and "+" refuses it.
  if (dot == std::string_view::npos) return !include;
  std::string_view extension = name.substr(dot + 1);
  bool listed = false;
  for (int i = 1; i <= count && !listed; ++i) {
    std::string_view text = restrictions.at(i);
    // The first character is dropped unread, so later signs have no effect.
    listed = !text.empty() && text.substr(1) == extension;
  }
  return listed == include;
}

}  // namespace fwgt::merge
