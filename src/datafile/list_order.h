#pragma once

#include <string_view>

#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::datafile {

/// True when slot x comes before slot y in ALPHA.FWX: the 12-character fields compared
/// character by character by unsigned character code, so a blank sorts first.
bool AlphaBefore(const Slot& x, const Slot& y);

/// True when slot x comes before slot y in EXTEN.FWX: names without a dot first, by their
/// fields; then names with a dot by extension key, equal keys by their fields.
bool ExtenBefore(const Slot& x, const Slot& y);

/// What the extension order looks at in a slot besides the slot itself, found once for a
/// sort that compares each slot many times.
struct ExtensionSortKey {
  bool dot = false;
  // The extension key, within the slot: the text after its first dot up to its first blank
  // (or its 12th character); empty when the slot holds no dot.
  std::string_view key;
};
ExtensionSortKey SortKeyOf(const Slot& s);

/// ExtenBefore for slots whose sort keys have been found.
bool ExtenBeforeByKeys(const Slot& x, const ExtensionSortKey& x_key, const Slot& y,
                       const ExtensionSortKey& y_key);

/// The order the given list is kept in.
using ListOrder = bool (*)(const Slot&, const Slot&);
ListOrder OrderOf(List list);

/// Whether slots first to last are in the order: std::is_sorted, quicker for the extension
/// order.
bool InOrder(const Slot* first, const Slot* last, ListOrder order);

}  // namespace fwgt::datafile
