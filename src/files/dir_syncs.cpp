#include "files/dir_syncs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "files/failure.h"
#include "files/unique_fd.h"
#include "files/write_faults.h"

namespace fwgt::files {

namespace fs = std::filesystem;

void SyncDirectory(const fs::path& dir, WriteFaults* faults) {
  int err = faults != nullptr ? faults->dir_sync_error() : 0;
  if (err == 0) {
    const fs::path& named = dir.empty() ? fs::path(".") : dir;
    const UniqueFd fd(::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) err = errno;
  }
  if (err == 0 || err == EINVAL) return;
  throw HostError(err, dir.string() +
                           ": a file was renamed there, but the directory could not "
                           "be synced, so the change may not last");
}

DirSyncs::~DirSyncs() {
  for (const fs::path& dir : dirs_) {
    try {
      SyncDirectory(dir, faults_);
    } catch (const Failure&) {
    }
  }
}

void DirSyncs::Defer(fs::path dir) {
  if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(std::move(dir));
}

void DirSyncs::Sync() {
  const std::vector<fs::path> dirs = std::exchange(dirs_, {});
  for (const fs::path& d : dirs) SyncDirectory(d, faults_);
}

}  // namespace fwgt::files
