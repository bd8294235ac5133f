#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "files/file_system.h"

namespace fwgt::testing {

/// The host's file system with what a test asks of it: a chosen write that fails, directory
/// syncs that fail, a read that waits for the test, lock waits that take no time.
///
/// A write operation is one step of writing the program's files, counted in the order the
/// program makes them: each Write and WriteLine of an output file (each one write of its
/// bytes), the sync that finishes it at its close, and the second link that makes a back-up
/// copy and the rename that puts that copy in place. (A copy made of its bytes, where the file
/// has another name, counts as the output file it is: its writes and its sync.)
class FaultyFileSystem : public files::RealFileSystem {
 public:
  /// Makes the n-th write operation from now (1 is the next) fail with errno err.
  void FailWriteAt(int n, int err);
  /// Makes the n-th write operation from now raise `fault` as it is, for a failure that no
  /// errno gives.
  void FailWriteAt(int n, std::exception_ptr fault);
  /// The write operations made so far.
  int writes() const { return writes_; }
  /// Makes every sync of a directory from now fail with errno err (0: none).
  void FailDirectorySyncs(int err) { dir_sync_error_ = err; }
  /// Calls `wait` before each read of the bytes of a file whose name (the last part of its
  /// path) is `name`, where a slow disk would keep the program waiting; it may hold the read
  /// until the test lets it go.
  void BeforeReading(std::string name, std::function<void()> wait);
  /// Makes the time of every wait for a lock pass at once: a busy lock is given up without
  /// the while it would be waited for.
  void SkipLockWaits() { skip_lock_waits_ = true; }
  /// Makes every directory seem to be on a file system of that statfs type (a network one's).
  void SeemOnFileSystemOfType(unsigned long long type) { file_system_type_ = type; }

  int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
  ssize_t Read(int fd, char* buffer, std::size_t size) override;
  int Write(int fd, std::string_view bytes) override;
  int SyncFile(int fd) override;
  int SyncDirectory(const std::filesystem::path& dir) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int FileSystemType(const std::filesystem::path& path, unsigned long long& type) override;
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds pause) override;

 private:
  // Counts one write operation; false, with errno set, when it is the one set to fail.
  bool Counted();

  int countdown_ = 0;
  int err_ = 0;
  std::exception_ptr fault_;
  int writes_ = 0;
  int dir_sync_error_ = 0;
  std::set<std::filesystem::path> linked_;       // copies made by a link, not yet placed
  std::map<int, std::filesystem::path> opened_;  // each open descriptor's file
  std::map<std::string, std::function<void()>> read_waits_;
  bool skip_lock_waits_ = false;
  unsigned long long file_system_type_ = 0;  // 0: the host's own
  std::chrono::milliseconds skipped_{0};
};

}  // namespace fwgt::testing
