#pragma once

#include <optional>

#include "files/data_dir_lock.h"
#include "run/program.h"

namespace fwgt::run {

/// The lock rule, for the whole program. The data-directory lock is held only while the
/// program reads and writes its files with nobody to wait for: a commit (an update's, a
/// manual entry's, a left-over hand-over file's), a save of setup.fwx, a report. It is never
/// held while a screen waits for a key: an operation that asks on its way plans with no lock,
/// reading the files and asking every question, and its commit is handed the lock, checks
/// each file it replaces against the version the plan read, writes, and lets go. Only the
/// code that took a lock lets go of it.

/// Takes the data-directory lock for one read-modify-write of the data files (or setup.fwx),
/// removing what killed writes of our files left behind. When another copy of the program
/// holds it, says so at once below the screen and waits as long as the user lets it: a key
/// gives up, and the screen is as it was. Where nobody can be asked (keys from a pipe) it
/// waits the short while, an unattended run the long one, and then an alert says so (an
/// unattended run ends with a status of its own). On a network file system where no lock
/// reaching the other machines can be had, an alert says why and what to do, and an
/// unattended run ends with that status too. nullopt when the lock was not taken: nothing
/// has been changed then.
std::optional<files::DataDirLock> HoldDataFiles(Program& p);

/// Before a plan: waits as HoldDataFiles does until no other copy holds the lock, and lets go
/// at once. So a plan reads no files another copy is about to replace, and a lock that cannot
/// be had is told before any question. False when it was not had: nothing has been changed.
[[nodiscard]] bool WaitForDataFiles(Program& p);

}  // namespace fwgt::run
