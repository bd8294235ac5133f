/*
 * Gives a file a second name in two steps: a hard link under a temporary name beside `to`, then a
 * rename over `to`. The link call cannot replace an existing name but the rename can, so `to`
 * keeps its old file until the new one takes over.
 */
#include "dos/link_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dir_syncs.h"
#include "dos/error.h"
#include "dos/temp_names.h"
#include "dos/write_faults.h"
#include "dos/write_target.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

bool LinkInPlaceOf(const fs::path& from, const fs::path& to, WriteFaults* faults, DirSyncs* syncs) {
  if (faults != nullptr) faults->Count();
  const fs::path source = FollowLinks(from);
  struct stat src {};
  if (::stat(source.c_str(), &src) != 0) throw HostError(errno, source.string());
  struct stat old {};
  if (::lstat(to.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) throw HostError(EISDIR, to.string());
    if (S_ISREG(old.st_mode)) {
      // This comes before the same-file test, so a read-only `to` raises even when nothing would
      // change. The early return is needed because rename does nothing between two names of one
      // file and would leave the temporary one behind.
      RefuseReadOnly(to);
      // Already the same file (a back-up linked before a write that then failed).
      if (old.st_dev == src.st_dev && old.st_ino == src.st_ino) return true;
    }
  }
  fs::path temp;
  for (int attempt = 0;; ++attempt) {
    temp = TempNameFor(to);
    // linkat without AT_SYMLINK_FOLLOW: source has no links left to follow anyway.
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), 0) == 0) break;
    if (errno == EEXIST && attempt < 100) continue;
    if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP ||
        errno == EOPNOTSUPP || errno == EACCES || errno == ENOSYS) {
      return false;
    }
    throw HostError(errno, "cannot write a new " + to.string() + " beside the old one", true);
  }
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    // Saved first, since the unlink may change errno.
    int err = errno;
    ::unlink(temp.c_str());
    throw HostError(err, "cannot put the new " + to.string() + " in place of the old one");
  }
  if (syncs != nullptr) {
    syncs->Defer(to.parent_path());
  } else {
    SyncDirectory(to.parent_path(), faults);
  }
  return true;
}

}  // namespace fwgt::dos
