/*
 * Checks and trims names and fields purely as text, without looking at the disk.
 */
#include "dos/name_rules.h"

#include <algorithm>

namespace fwgt::dos {

bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControlByte);
}

bool BreaksField(std::string_view text) {
  return text.find(',') != std::string_view::npos || text.starts_with('"');
}

std::string DropTrailingDot(std::string name) {
  // The size test keeps "." whole and guards back() on an empty name.
  if (name.size() > 1 && name.back() == '.') name.pop_back();
  return name;
}

}  // namespace fwgt::dos
