#pragma once

#include "run/filename_table.h"

namespace fwgt::display {

/// A slot in the 12-column form: the base name in nine characters and the extension from the
/// tenth. A slot without a dot comes back unchanged. Used by the display, search and print.
Slot TwelveColumnForm(const Slot& slot);

}  // namespace fwgt::display
