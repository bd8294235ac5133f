/*
 * Syncs directories after renames, at once or gathered in a list that holds each path once. Sync
 * raises the first failure it meets; the destructor tries every directory left and swallows
 * theirs.
 */
#include "files/dir_syncs.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "files/failure.h"
#include "files/file_system.h"

namespace fwgt::files {

namespace fs = std::filesystem;

void SyncDirectory(FileSystem& host, const fs::path& dir) {
  if (host.SyncDirectory(dir.empty() ? fs::path(".") : dir) == 0) return;
  // Building the message may change errno.
  const int err = errno;
  if (err == EINVAL) return;
  throw HostError(err, dir.string() +
                           ": a file was renamed there, but the directory could not "
                           "be synced, so the change may not last");
}

DirSyncs::~DirSyncs() {
  for (const fs::path& dir : dirs_) {
    try {
      SyncDirectory(host_, dir);
    } catch (const Failure&) {
    }
  }
}

void DirSyncs::Defer(fs::path dir) {
  if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(std::move(dir));
}

void DirSyncs::Sync() {
  // Emptied first, so a sync that raises leaves nothing for the destructor to repeat.
  const std::vector<fs::path> dirs = std::exchange(dirs_, {});
  for (const fs::path& d : dirs) SyncDirectory(host_, d);
}

}  // namespace fwgt::files
