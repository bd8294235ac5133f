#include "dos/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "dos/error.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kRetryEvery{50};

UniqueFd OpenLockTarget(const fs::path& dir) {
  const fs::path file = dir / kLockFileName;
  UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (fd.valid()) return fd;
  fd.Reset(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.valid()) return fd;
  // A directory the lock file cannot be made in is locked itself; nothing can be written
  // there, but reading it still keeps out a copy that could.
  fd.Reset(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) throw HostError(errno, dir.string(), true);
  return fd;
}

}  // namespace

std::optional<DataDirLock> DataDirLock::Take(const fs::path& dir, std::chrono::milliseconds wait) {
  DataDirLock lock(OpenLockTarget(dir));
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(lock.fd_.get(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw HostError(errno, (dir / kLockFileName).string());
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kRetryEvery);
  }
}

}  // namespace fwgt::dos
