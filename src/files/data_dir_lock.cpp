#include "files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "files/failure.h"
#include "files/file_system.h"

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

// The lock file, made when it is missing and the directory lets us; nothing when it cannot be
// opened at all (another user's file under a strict umask, a read-only directory). Another
// user of a shared directory may have put anything by that name: it is opened without
// following a link (which could lead out of the directory, or back to the directory itself)
// and without waiting (a pipe waits for a writer for good), and kept only when it is a plain
// file; `note` then says what was passed by.
UniqueFd OpenLockFile(FileSystem& host, const fs::path& file, std::string& note) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd fd(host.Open(file, O_RDWR | O_CREAT | kFlags, 0666));
  if (!fd.valid() && errno != ELOOP) fd.Reset(host.Open(file, O_RDONLY | kFlags, 0));
  struct stat st {};
  const bool plain = fd.valid() ? host.FileStat(fd.get(), st) == 0 && S_ISREG(st.st_mode)
                                : host.LinkStat(file, st) != 0 || S_ISREG(st.st_mode);
  if (!plain) {
    note = file.string() + " is " + KindOf(st.st_mode) +
           ", not a plain file: it was left as it is, and the data directory itself was "
           "locked alone";
    fd.Reset();
  }
  return fd;
}

enum class Attempt { kHeld, kBusy, kUnsupported };

Attempt TryLock(FileSystem& host, int fd) {
  for (;;) {
    if (host.Flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::kHeld;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Attempt::kBusy;
    return Attempt::kUnsupported;
  }
}

}  // namespace

std::optional<DataDirLock> DataDirLock::Take(FileSystem& host, const fs::path& dir,
                                             std::string_view lock_file,
                                             std::chrono::milliseconds wait) {
  UniqueFd dir_fd(host.Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  const int dir_errno = errno;
  const fs::path file = dir / lock_file;
  std::string note;
  UniqueFd file_fd = OpenLockFile(host, file, note);
  DataDirLock lock(std::move(dir_fd), std::move(file_fd), std::move(note));
  if (!lock.dir_.valid() && !lock.file_.valid()) throw HostError(dir_errno, dir.string(), true);

  // The directory first, then the file: a copy that locks only the file never waits for the
  // directory, so no two copies can wait for each other.
  bool dir_held = !lock.dir_.valid();
  bool file_held = !lock.file_.valid();
  const auto deadline = host.Now() + wait;
  for (;;) {
    if (!dir_held) {
      const Attempt a = TryLock(host, lock.dir_.get());
      if (a == Attempt::kUnsupported) {
        // A file system that locks no directory: the lock file alone has to do.
        if (!lock.file_.valid()) throw HostError(errno, dir.string(), true);
        lock.dir_.Reset();
      }
      dir_held = a != Attempt::kBusy;
    }
    if (dir_held && !file_held) {
      const Attempt a = TryLock(host, lock.file_.get());
      if (a == Attempt::kUnsupported) {
        if (!lock.dir_.valid()) throw HostError(errno, file.string());
        lock.file_.Reset();
      }
      file_held = a != Attempt::kBusy;
    }
    if (dir_held && file_held) return lock;
    if (host.Now() >= deadline) return std::nullopt;
    host.Sleep(kRetryEvery);
  }
}

}  // namespace fwgt::files
