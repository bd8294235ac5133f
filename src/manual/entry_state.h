#pragma once

#include "run/filename_table.h"

namespace fwgt::manual {

/// Where a manual entry stands: the typed names sit in slots loaded + 1 to loaded + taken of
/// the table, behind the records loaded from ALPHA.FWX.
struct EntryState {
  FilenameTable table;
  long loaded = 0;  // records loaded
  long slot = 0;    // the slot the next name takes, once the prompt is shown
  long taken = 0;   // names held
  long first() const { return loaded + 1; }
  long last() const { return loaded + taken; }
};

}  // namespace fwgt::manual
