#pragma once

namespace fwgt::update {

/// What one pass of an update took: the names its reading of the log took and the duplicates
/// its merge removed (none when it took no name, and so merged nothing).
struct PassTaken {
  long names = 0;
  long duplicates = 0;
};

/// The taken count an update leaves, which the unattended run reports. Without sorting by
/// extension it is the alphabetical pass's own. With it, the extension pass's duplicates are
/// counted against the names the alphabetical pass took, when it took any; an extension pass
/// that took nothing leaves 0.
long UpdateTakenCount(bool sort_by_extension, PassTaken alphabetical, PassTaken extension);

}  // namespace fwgt::update
