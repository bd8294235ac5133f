#pragma once

#include <optional>

#include "dos/data_dir_lock.h"
#include "run/program.h"

namespace fwgt::run {

/// Takes the data-directory lock for one read-modify-write of the data files (or setup.fwx),
/// removing what killed writes of our files left behind. When another copy of the program
/// holds it, says so at once below the screen and waits as long as the user lets it: a key
/// gives up, and the screen is as it was. Where nobody can be asked (keys from a pipe) it
/// waits the short while, an unattended run the long one, and then an alert says so (an
/// unattended run ends with a status of its own). nullopt when the lock was not taken:
/// nothing has been changed then. Never hold the lock while a screen waits for typing.
std::optional<dos::DataDirLock> HoldDataFiles(Program& p);

}  // namespace fwgt::run
