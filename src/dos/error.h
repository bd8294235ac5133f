#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/failure.h"

namespace fwgt::dos {

/// The numbered run-time error codes the program's error handler knows.
namespace code {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace code

/// A run-time error: thrown by the DOS layer, caught once by the program's error handler.
/// The detail says in the host's terms which file and what cause, e.g.
/// "/home/me/tm/ALPHA.FWX: No space left on device"; the DOS screens show only the code.
/// what() reads "run-time error N: detail".
class Error : public std::runtime_error {
 public:
  explicit Error(int code, const std::string& detail = {});
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  std::string detail_;
};

/// The run-time error code for a host errno value (the one table of that mapping).
/// missing_is_path tells whether a missing entry was a directory on the way (76) rather
/// than the file itself (53).
int CodeForErrno(int err, bool missing_is_path = false);

/// The run-time error for a failed host call: its code from CodeForErrno, the errno text
/// and the detail (usually the file name) in the message.
Error HostError(int err, const std::string& detail, bool missing_is_path = false);

/// A symbolic link on the way to a data file or setup.fwx that another user made, refused
/// (see files::LinkRefused): a run-time error of its own (code 70), which the error handler
/// shows as an alert naming the link.
class LinkRefused : public Error {
 public:
  explicit LinkRefused(const files::LinkRefused& refused);
  const std::filesystem::path& link() const { return link_; }
  uid_t owner() const { return owner_; }

 private:
  std::filesystem::path link_;
  uid_t owner_;
};

/// A data directory whose lock cannot keep out the copies of other machines sharing it (see
/// files::LockRefused): nothing is read or written there, and the run ends as when another
/// copy holds the lock. The detail names the lock file or the mount, and what to do.
class LockRefused : public Error {
 public:
  explicit LockRefused(const files::LockRefused& refused)
      : Error(code::kPermissionDenied, refused.what()) {}
};

/// Raises the run-time error that a failure of safe file writing reads as: a host error by
/// its errno (CodeForErrno), a read-only file as DOS refused one (75).
[[noreturn]] void RaiseFor(const files::Failure& failure);

/// Runs f, a failure of safe file writing on its way raised as its run-time error.
template <typename F>
decltype(auto) Mapped(F&& f) {
  try {
    return f();
  } catch (const files::Failure& failure) {
    RaiseFor(failure);
  }
}

}  // namespace fwgt::dos
