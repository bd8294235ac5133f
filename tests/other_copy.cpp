/*
 * Makes one zero-wait attempt at the lock through the real file system, under the program's own
 * kLockFile name.
 */
#include "other_copy.h"

#include <chrono>

#include "files/file_system.h"
#include "run/constants.h"

namespace fwgt::testing {

std::optional<files::DataDirLock> LockAsAnotherCopy(const std::filesystem::path& dir) {
  files::RealFileSystem host;
  return files::DataDirLock::Take(host, dir, kLockFile, std::chrono::milliseconds(0));
}

}  // namespace fwgt::testing
