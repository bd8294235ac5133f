/*
 * Converts text to and from blank-padded slots and refills the table with blank ones.
 */
#include "run/filename_table.h"

namespace fwgt {

Slot MakeSlot(std::string_view text) {
  Slot s;
  s.fill(' ');
  std::memcpy(s.data(), text.data(), std::min(text.size(), s.size()));
  return s;
}

std::string_view NameOf(const Slot& s) {
  std::string_view v = View(s);
  // A full slot may hold no blank; find then gives npos, cut to 12.
  return v.substr(0, std::min(v.find(' '), v.size()));
}

void FilenameTable::Create(long capacity) {
  slots_.assign(capacity > 0 ? static_cast<std::size_t>(capacity) : 0, MakeSlot(""));
  count_ = 0;
}

}  // namespace fwgt
