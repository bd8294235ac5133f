#pragma once

namespace fwgt::dos {

/// Test seam: makes the n-th write operation from now fail with a given run-time error code.
/// Every Write, WriteLine and Close of an OutputFile counts as one write operation, and so
/// do making a back-up copy and putting it in place (PendingCopy).
class WriteFaults {
 public:
  /// Makes the n-th write from now (1 is the next) raise error_code.
  void FailAt(int n, int error_code) {
    countdown_ = n;
    code_ = error_code;
  }
  /// Counts one write; throws dos::Error when it is the one set to fail.
  void Count();
  int writes() const { return writes_; }
  /// Makes every sync of a directory from now fail with the host error err (0: none).
  void FailDirectorySyncs(int err) { dir_sync_error_ = err; }
  int dir_sync_error() const { return dir_sync_error_; }

 private:
  int countdown_ = 0;
  int code_ = 0;
  int writes_ = 0;
  int dir_sync_error_ = 0;
};

}  // namespace fwgt::dos
