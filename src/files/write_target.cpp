#include "files/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/dir_syncs.h"
#include "files/failure.h"
#include "files/owner.h"

namespace fwgt::files {

namespace fs = std::filesystem;

void RefuseReadOnly(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // The owner's own write bit answers for the owner; anyone else asks the system, which
  // knows the groups and the access lists.
  const bool owners_bit = st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) != 0;
  bool read_only = (st.st_mode & 0222) == 0 ||
                   (!owners_bit && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
                    errno == EACCES);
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

void PutInPlace(const fs::path& temp, const fs::path& target, DirSyncs* syncs,
                WriteFaults* faults) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw HostError(err, "cannot put the new " + target.string() + " in place of the old one");
  }
  if (syncs != nullptr) {
    syncs->Defer(target.parent_path());
  } else {
    SyncDirectory(target.parent_path(), faults);
  }
}

}  // namespace fwgt::files
