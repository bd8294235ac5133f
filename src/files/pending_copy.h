#pragma once

#include <filesystem>

namespace fwgt::files {

class DirSyncs;
class FileSystem;

/// A copy of a file that is about to be replaced (a back-up), made beside the name it is to
/// take and put under that name only once the new file is in place. Until then whatever had
/// the name stays as it was, and a copy never placed (a write that failed on the way) is
/// removed; a kill leaves it as a temporary file of ours for the next run to clear. So the
/// copy is never the file it copies under a second name, for an editor that writes in place
/// or a copy onto it to change both.
class PendingCopy {
 public:
  /// Copies `from` (no link left to follow) for `to`: by a second link to the file when it
  /// has no other name, a copy that costs no write (files are only ever replaced whole, and
  /// once `from` is replaced the link is the copy's alone); by its bytes when it has (a name
  /// elsewhere must not get a third) or the file system cannot link the two, as private as
  /// the file. A read-only `to` raises 75.
  PendingCopy(FileSystem& host, std::filesystem::path from, std::filesystem::path to);
  PendingCopy(PendingCopy&& other) noexcept;
  PendingCopy& operator=(PendingCopy&& other) noexcept;
  PendingCopy(const PendingCopy&) = delete;
  PendingCopy& operator=(const PendingCopy&) = delete;
  ~PendingCopy();

  /// Raises what making the copy would raise before anything is written: `from` gone, `to` a
  /// directory or a file the user made read-only, or a directory we cannot write in.
  static void Check(FileSystem& host, const std::filesystem::path& from,
                    const std::filesystem::path& to);
  /// Puts the copy in place of `to` (whatever has that name, a link of it included, is
  /// replaced); its rename is made to last by `syncs` when given, otherwise at once. On a
  /// failure the copy is removed.
  void Place(DirSyncs* syncs);

 private:
  void Remove();

  FileSystem* host_;
  std::filesystem::path temp_;  // empty once placed or removed
  std::filesystem::path to_;
};

}  // namespace fwgt::files
