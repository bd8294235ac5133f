#include "files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/lock_reach.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kRetryEvery{50};

// What a lock file that is no plain file is, for the note that says it was passed by.
const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The lock file as it was found or made: open for writing when it can be, for a POSIX lock;
// otherwise what stands in the way, and how to clear it.
struct LockFile {
  UniqueFd fd;
  bool writable = false;
  bool plain = true;     // false: another user put something else by that name
  std::string unusable;  // why it cannot be opened for writing; empty when it can
  std::string remedy;    // what the user can do about it
};

// Made for every user who may write the directory, whatever the umask of the copy that made
// it: the copies of those users have to open it for writing to lock it. Its group is the
// directory's, as a set-group-ID directory gives it anyway; a copy not of that group leaves
// the group as it is, and a directory only others may write gets a file only others may.
UniqueFd MakeLockFile(FileSystem& host, const fs::path& file) {
  UniqueFd fd(host.Open(file, O_RDWR | O_CREAT | O_EXCL | kLockFileFlags, 0600));
  struct stat dir {};
  struct stat made {};
  if (!fd.valid() || host.Stat(file.parent_path(), dir) != 0 ||
      host.FileStat(fd.get(), made) != 0) {
    return fd;
  }
  if (made.st_gid != dir.st_gid &&
      host.ChangeOwner(fd.get(), static_cast<uid_t>(-1), dir.st_gid) == 0) {
    made.st_gid = dir.st_gid;
  }
  mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
  if ((dir.st_mode & S_IWGRP) != 0 && made.st_gid == dir.st_gid) mode |= S_IWGRP;
  if ((dir.st_mode & S_IWOTH) != 0) mode |= S_IWOTH;
  // A file system that keeps no modes (a share mounted with fixed ones) has its own say.
  host.ChangeMode(fd.get(), mode);
  return fd;
}

// Whether an open or a creation failed for what stands at the name or for the directory's
// permissions (the lock file cannot be used then), rather than for the host itself.
bool StandsInTheWay(int err) {
  switch (err) {
    case ELOOP:  // a symbolic link
    case EISDIR:
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case ENOSPC:
    case EDQUOT:
      return true;
    default:
      return false;
  }
}

// The lock file, made when it is missing and the directory lets us. Another user of a shared
// directory may have put anything by that name: it is opened without following a link
// (which could lead out of the directory, or back to the directory itself) and without
// waiting (a pipe waits for a writer for good), and kept only when it is a plain file. One
// that cannot be opened for writing (another user's file under a strict umask, a read-only
// directory) is opened for reading where it can be, for the advisory lock of older copies.
LockFile OpenLockFile(FileSystem& host, const fs::path& file) {
  LockFile lock;
  int err = 0;
  for (int attempt = 0; attempt < 3 && !lock.fd.valid(); ++attempt) {
    lock.fd.Reset(host.Open(file, O_RDWR | kLockFileFlags, 0));
    if (lock.fd.valid() || errno != ENOENT) {
      err = errno;
      break;
    }
    lock.fd = MakeLockFile(host, file);
    // Made by another copy at the same moment: opened as it is.
    err = errno;
    if (!lock.fd.valid() && err != EEXIST) break;
  }
  struct stat st {};
  if (lock.fd.valid()) {
    if (host.FileStat(lock.fd.get(), st) != 0) throw HostError(errno, file.string());
    lock.writable = S_ISREG(st.st_mode);
    lock.plain = lock.writable;
  } else if (!StandsInTheWay(err)) {
    throw HostError(err, file.string());
  } else if (host.LinkStat(file, st) != 0) {
    lock.unusable = file.string() + " cannot be made (" + std::strerror(err) + ")";
    lock.remedy = "the directory has to be writable for this user";
    return lock;
  } else {
    lock.plain = S_ISREG(st.st_mode);
    if (lock.plain) lock.fd.Reset(host.Open(file, O_RDONLY | kLockFileFlags, 0));
    if (lock.plain) {
      lock.unusable = file.string() + " cannot be opened for writing (" + std::strerror(err) + ")";
      lock.remedy =
          "its owner can let every user of the record write it (chmod g+w or a+w), or remove "
          "it: it holds nothing, and the program makes it anew for all who may write the "
          "directory";
    }
  }
  if (!lock.plain) {
    lock.fd.Reset();
    lock.unusable = file.string() + " is " + KindOf(st.st_mode) + ", not a plain file";
    lock.remedy = "remove it: the program makes it anew as a plain file, which holds nothing";
  }
  return lock;
}

enum class Attempt { kHeld, kBusy, kUnsupported };

// The advisory lock of older copies, which a network file system may keep on this machine.
Attempt TryFlock(FileSystem& host, int fd) {
  for (;;) {
    if (host.Flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::kHeld;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Attempt::kBusy;
    return Attempt::kUnsupported;
  }
}

// The POSIX lock of the whole lock file, which a network file system passes on to its server.
// An open file description's own lock where the kernel has them, so that a second lock in
// the same process (a test's, a second operation's) is told apart and closing some other
// descriptor of the file lets go of nothing; the process's lock on an older kernel. Anything
// but another holder is an error: a lock that silently failed would let two machines write.
Attempt TryPosixLock(FileSystem& host, int fd, const fs::path& file) {
  for (int command = F_OFD_SETLK;;) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (host.LockRecord(fd, command, whole) == 0) return Attempt::kHeld;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return Attempt::kBusy;
    if (errno == EINVAL && command == F_OFD_SETLK) {
      command = F_SETLK;
      continue;
    }
    throw HostError(errno, file.string() + " (its lock)");
  }
}

// Where only the lock file's POSIX lock keeps out the copies of other machines, a run that
// cannot have it (or whose mount keeps it here) stops before it reads anything.
void RefuseUnreachable(const fs::path& dir, const LockReach& reach, const LockFile& lock) {
  if (reach.network.empty()) return;
  const std::string where = "on a " + reach.network + " file system";
  if (!reach.kept_local.empty()) {
    throw LockRefused(dir.string() + " is " + where + " mounted with " + reach.kept_local +
                      ", which keeps its locks on this machine, so copies on other machines "
                      "sharing it would not be kept out. Mount it without " +
                      reach.kept_local + ", or keep the record on one machine's own disk.");
  }
  if (!lock.writable) {
    throw LockRefused(lock.unusable + "; " + where +
                      " only a lock on that file keeps out the copies of other machines "
                      "sharing the directory. To go on, " +
                      lock.remedy + ".");
  }
}

}  // namespace

std::optional<DataDirLock> DataDirLock::Take(FileSystem& host, const fs::path& dir,
                                             std::string_view lock_file,
                                             std::chrono::milliseconds wait) {
  UniqueFd dir_fd(host.Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  const int dir_errno = errno;
  const fs::path file = dir / lock_file;
  LockFile found = OpenLockFile(host, file);
  const LockReach reach = LockReachOf(host, dir);
  RefuseUnreachable(dir, reach, found);
  const bool writable = found.writable;
  std::string note;
  if (!found.plain) {
    note = found.unusable +
           ": it was left as it is, and the data directory itself was locked "
           "alone";
  }
  DataDirLock lock(std::move(dir_fd), std::move(found.fd), std::move(note));
  if (!lock.dir_.valid() && !lock.file_.valid()) throw HostError(dir_errno, dir.string(), true);

  // The directory first, then the file: a copy that locks only the file never waits for the
  // directory, so no two copies can wait for each other. Both locks of the file are taken
  // on a local file system, whose two kinds of lock do not meet; a network one may make the
  // advisory lock a POSIX one of the server's, which the other would then wait for.
  bool dir_held = !lock.dir_.valid();
  bool flock_held = !lock.file_.valid() || !reach.network.empty();
  bool posix_held = !writable;
  const auto deadline = host.Now() + wait;
  for (;;) {
    if (!dir_held) {
      const Attempt a = TryFlock(host, lock.dir_.get());
      if (a == Attempt::kUnsupported) {
        // A file system that locks no directory: the lock file alone has to do.
        if (!lock.file_.valid()) throw HostError(errno, dir.string(), true);
        lock.dir_.Reset();
      }
      dir_held = a != Attempt::kBusy;
    }
    if (dir_held && !flock_held) {
      const Attempt a = TryFlock(host, lock.file_.get());
      if (a == Attempt::kUnsupported && !writable && !lock.dir_.valid()) {
        throw HostError(errno, file.string());
      }
      flock_held = a != Attempt::kBusy;
    }
    if (dir_held && flock_held && !posix_held) {
      posix_held = TryPosixLock(host, lock.file_.get(), file) == Attempt::kHeld;
    }
    if (dir_held && flock_held && posix_held) return lock;
    if (host.Now() >= deadline) return std::nullopt;
    host.Sleep(kRetryEvery);
  }
}

}  // namespace fwgt::files
