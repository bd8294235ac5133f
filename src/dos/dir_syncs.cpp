/*
 * Syncs directories so that renames in them last, either at once or gathered into one sync for
 * each directory. Defer collects, Sync raises the first failure, and the destructor syncs what is
 * left but swallows errors. An object built on a Dos puts the earlier cover back when destroyed,
 * so nested ones must end in reverse order.
 */
#include "dos/dir_syncs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "dos/dos.h"
#include "dos/error.h"
#include "dos/unique_fd.h"
#include "dos/write_faults.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

void SyncDirectory(const fs::path& dir, WriteFaults* faults) {
  int err = faults != nullptr ? faults->dir_sync_error() : 0;
  if (err == 0) {
    // Opening an empty path would fail, so it stands for the current directory.
    const fs::path& named = dir.empty() ? fs::path(".") : dir;
    const UniqueFd fd(::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) err = errno;
  }
  if (err == 0 || err == EINVAL) return;
  throw HostError(err, dir.string() +
                           ": a file was renamed there, but the directory could not "
                           "be synced, so the change may not last");
}

DirSyncs::DirSyncs(Dos& dos)
    : faults_(&dos.write_faults()), dos_(&dos), outer_(dos.CoverWrites(this)) {}

DirSyncs::~DirSyncs() {
  if (dos_ != nullptr) dos_->CoverWrites(outer_);
  for (const fs::path& dir : dirs_) {
    try {
      SyncDirectory(dir, faults_);
    } catch (const Error&) {
    }
  }
}

void DirSyncs::Defer(fs::path dir) {
  if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(std::move(dir));
}

void DirSyncs::Sync() {
  // Emptied first, so the destructor does not try these again after a failure.
  const std::vector<fs::path> dirs = std::exchange(dirs_, {});
  for (const fs::path& d : dirs) SyncDirectory(d, faults_);
}

}  // namespace fwgt::dos
