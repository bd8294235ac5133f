#include "files/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/dir_syncs.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "files/owner.h"

namespace fwgt::files {

namespace fs = std::filesystem;

bool RefuseReadOnly(FileSystem& host, const fs::path& path) {
  struct stat st {};
  if (host.Stat(path, st) != 0) return false;
  RefuseReadOnly(host, path, st);
  return true;
}

void RefuseReadOnly(FileSystem& host, const fs::path& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return;
  // The owner's own write bit answers for the owner; anyone else asks the system, which
  // knows the groups and the access lists.
  const bool owners_bit = st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) != 0;
  bool read_only =
      (st.st_mode & 0222) == 0 || (!owners_bit && host.Access(path, W_OK) != 0 && errno == EACCES);
  if (!read_only) return;
  // In a shared directory the file may be another user's, made under a strict umask: only
  // they can make it writable, so the user is told whose it is.
  if (IsOwnOrRoots(st.st_uid)) {
    throw ReadOnlyFile(path.string() + ": the file is read-only");
  }
  throw ReadOnlyFile(path.string() +
                                         ": the file is read-only to you: it belongs to " +
                                         UserName(st.st_uid));
}

void PutInPlace(FileSystem& host, const fs::path& temp, const fs::path& target, DirSyncs* syncs) {
  if (host.Rename(temp, target) != 0) {
    const int err = errno;
    host.Unlink(temp);
    throw HostError(err, "cannot put the new " + target.string() + " in place of the old one");
  }
  if (syncs != nullptr) {
    syncs->Defer(target.parent_path());
  } else {
    SyncDirectory(host, target.parent_path());
  }
}

}  // namespace fwgt::files
