#pragma once

#include <optional>

#include "dos/data_dir_lock.h"
#include "run/program.h"

namespace fwgt::run {

/// Takes the data-directory lock for one read-modify-write of the data files (or setup.fwx),
/// removing what killed writes of our files left behind. When another copy of the program
/// holds it past the wait, says so and returns nullopt: after a key the caller goes back to
/// the main menu, and an unattended run ends with a status of its own. Nothing has been
/// changed then. Never hold the lock while a screen waits for the user's typing.
std::optional<dos::DataDirLock> HoldDataFiles(Program& p);

}  // namespace fwgt::run
