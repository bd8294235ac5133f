#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "dos/unique_fd.h"

namespace fwgt::dos {

/// The data-directory lock: an advisory lock on a lock file in the directory that holds the
/// data files, held by whichever copy of the program is reading, changing and writing them.
/// Another copy that wants it waits a short while and then gives up, so two copies never
/// merge into the same files at once. Released when the object goes: closing the descriptor
/// lets go of the lock.
class DataDirLock {
 public:
  /// Takes the lock on dir, waiting up to `wait` for another holder to let go; nullopt when
  /// the lock stayed held. A directory where the lock file cannot be made (read-only) is
  /// locked itself. Host failures raise dos::Error.
  static std::optional<DataDirLock> Take(const std::filesystem::path& dir,
                                         std::chrono::milliseconds wait);

 private:
  explicit DataDirLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

/// The name of the lock file in the data directory.
inline constexpr std::string_view kLockFileName = ".fwgt.lock";

}  // namespace fwgt::dos
