#pragma once

struct stat;

namespace fwgt::files {

/// What a file's status tells of it, for the one rule of "the same file": two versions are
/// equal when they are the same file (device and inode), of the same size, last modified at
/// the same time. The time of the last status change is no part of it: a back-up made as a
/// second link to the file changes that time, and so does a change of its mode, while the
/// file stays what it was. Every copy of the program replaces a file by renaming a new one
/// over it (a new inode), and an editor that writes in place changes the size or the time.
struct FileVersion {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified_ns = 0;
  bool operator==(const FileVersion&) const = default;
};

/// The version a file's status gives.
FileVersion VersionOfStat(const struct ::stat& st);

}  // namespace fwgt::files
