#pragma once

#include <exception>
#include <utility>

namespace fwgt::files {

/// Test seam: makes the n-th write operation from now fail with a given host error.
/// Every Write, WriteLine and Close of an OutputFile counts as one write operation, and so
/// do making a back-up copy and putting it in place (PendingCopy).
class WriteFaults {
 public:
  /// Makes the n-th write from now (1 is the next) fail with errno err.
  void FailAt(int n, int err) {
    countdown_ = n;
    err_ = err;
    fault_ = nullptr;
  }
  /// Makes the n-th write from now raise `fault` as it is, for a failure no host error gives.
  void FailAt(int n, std::exception_ptr fault) {
    countdown_ = n;
    fault_ = std::move(fault);
  }
  /// Counts one write; throws HostError when it is the one set to fail.
  void Count();
  int writes() const { return writes_; }
  /// Makes every sync of a directory from now fail with the host error err (0: none).
  void FailDirectorySyncs(int err) { dir_sync_error_ = err; }
  int dir_sync_error() const { return dir_sync_error_; }

 private:
  int countdown_ = 0;
  int err_ = 0;
  std::exception_ptr fault_;
  int writes_ = 0;
  int dir_sync_error_ = 0;
};

}  // namespace fwgt::files
