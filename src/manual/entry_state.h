#pragma once

namespace fwgt::manual {

/// Where a manual entry stands: the typed names sit in slots loaded + 1 to loaded + taken of
/// the filename table, behind the records loaded from ALPHA.FWX.
struct EntryState {
  long loaded = 0;  // records loaded
  long slot = 0;    // the slot the next name takes, once the prompt is shown
  long taken = 0;   // names held
  long first() const { return loaded + 1; }
  long last() const { return loaded + taken; }
};

}  // namespace fwgt::manual
