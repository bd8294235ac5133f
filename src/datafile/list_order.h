#pragma once

#include <string_view>

#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::datafile {

/// The extension key of a slot: the text after its first dot up to its first blank (or its
/// 12th character); empty when the slot holds no dot.
std::string_view ExtensionKey(const Slot& s);

/// True when slot x comes before slot y in ALPHA.FWX: the 12-character fields compared
/// character by character by unsigned character code, so a blank sorts first.
bool AlphaBefore(const Slot& x, const Slot& y);

/// True when slot x comes before slot y in EXTEN.FWX: names without a dot first, by their
/// fields; then names with a dot by extension key, equal keys by their fields.
bool ExtenBefore(const Slot& x, const Slot& y);

/// The order the given list is kept in.
using ListOrder = bool (*)(const Slot&, const Slot&);
ListOrder OrderOf(List list);

}  // namespace fwgt::datafile
