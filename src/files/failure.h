#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fwgt::files {

/// Why safe file writing gave up on a file, as the host told it: an exception carrying the
/// values a caller maps to its own error codes. what() is the detail for a user: the file and
/// the cause, e.g. "/home/me/tm/ALPHA.FWX: No space left on device".
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A host call that failed: its errno value, and whether a missing entry was a directory on
/// the way rather than the file itself.
class HostError : public Failure {
 public:
  HostError(int err, const std::string& detail, bool missing_is_path = false);
  int err() const { return err_; }
  bool missing_is_path() const { return missing_is_path_; }

 private:
  int err_;
  bool missing_is_path_;
};

/// A file the user made read-only, which the program does not replace although it could.
class ReadOnlyFile : public Failure {
 public:
  using Failure::Failure;
};

/// A data directory whose lock cannot keep out the copies of other machines that share it (a
/// network file system whose lock file cannot be used, or whose mount keeps locks on this
/// machine). what() names the directory or the lock file, why, and what to do.
class LockRefused : public Failure {
 public:
  using Failure::Failure;
};

/// A file used after it was closed: a fault of the program's own, never of the host.
class NotOpen : public Failure {
 public:
  explicit NotOpen(const std::filesystem::path& file);
};

/// A symbolic link on the way to a data file or setup.fwx that another user made. It is not
/// followed: in a shared directory such a link could lead the program to read as its own,
/// or rewrite, any file the running user may write (root's cron update any file at all).
class LinkRefused : public Failure {
 public:
  LinkRefused(std::filesystem::path link, uid_t owner);
  const std::filesystem::path& link() const { return link_; }
  uid_t owner() const { return owner_; }

 private:
  std::filesystem::path link_;
  uid_t owner_;
};

}  // namespace fwgt::files
