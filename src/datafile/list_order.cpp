#include "datafile/list_order.h"

#include <cstring>

namespace fwgt::datafile {

namespace {

bool HasDot(const Slot& s) { return std::memchr(s.data(), '.', s.size()) != nullptr; }

}  // namespace

std::string_view ExtensionKey(const Slot& s) {
  std::string_view v = View(s);
  std::size_t dot = v.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view key = v.substr(dot + 1);
  return key.substr(0, std::min(key.find(' '), key.size()));
}

bool AlphaBefore(const Slot& x, const Slot& y) {
  // memcmp compares as unsigned char, which is how DOS orders code page 437 text.
  return std::memcmp(x.data(), y.data(), x.size()) < 0;
}

bool ExtenBefore(const Slot& x, const Slot& y) {
  bool x_dot = HasDot(x);
  bool y_dot = HasDot(y);
  if (x_dot != y_dot) return y_dot;
  if (x_dot) {
    // string_view compares unsigned too, and a key that begins a longer key is smaller.
    int keys = ExtensionKey(x).compare(ExtensionKey(y));
    if (keys != 0) return keys < 0;
  }
  return AlphaBefore(x, y);
}

ListOrder OrderOf(List list) { return list == List::kExtension ? ExtenBefore : AlphaBefore; }

}  // namespace fwgt::datafile
