#pragma once

struct stat;

namespace fwgt::files {

/// What tells whether a file is still the one read before, unchanged: which file it is, its
/// size and the times of its last changes.
struct FileVersion {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const FileVersion&) const = default;
};

/// The version a file's status gives.
FileVersion VersionOfStat(const struct ::stat& st);

}  // namespace fwgt::files
