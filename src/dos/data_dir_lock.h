#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fwgt::dos {

/// The data-directory lock: an advisory lock on a lock file in the directory that holds the
/// data files, held by whichever copy of the program is reading, changing and writing them.
/// Another copy that wants it waits a short while and then gives up, so two copies never
/// merge into the same files at once. Released when the object goes.
class DataDirLock {
 public:
  /// Takes the lock on dir, waiting up to `wait` for another holder to let go; nullopt when
  /// the lock stayed held. A directory where the lock file cannot be made (read-only) is
  /// locked itself. Host failures raise dos::Error.
  static std::optional<DataDirLock> Take(const std::filesystem::path& dir,
                                         std::chrono::milliseconds wait);

  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

/// The name of the lock file in the data directory.
inline constexpr std::string_view kLockFileName = ".fwgt.lock";

}  // namespace fwgt::dos
