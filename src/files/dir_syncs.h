#pragma once

#include <filesystem>
#include <vector>

namespace fwgt::files {

class FileSystem;

/// Makes the renames made in dir last; a file system that cannot sync a directory has
/// nothing more to give. Raises the error of a sync that fails, naming the directory.
void SyncDirectory(FileSystem& host, const std::filesystem::path& dir);

/// The directory syncs of a stretch of writes, owned by the code that makes them: a write
/// handed it leaves its rename to be made to last by one sync of each directory at the end
/// (Sync), instead of syncing the directory itself. For writes with nothing reading them in
/// between, each file complete under its name whether its rename lasts or not. One that
/// goes without Sync (an error on its way) syncs what it holds as well as it can.
class DirSyncs {
 public:
  /// Covers the writes it is handed.
  explicit DirSyncs(FileSystem& host) : host_(host) {}
  DirSyncs(const DirSyncs&) = delete;
  DirSyncs& operator=(const DirSyncs&) = delete;
  ~DirSyncs();

  /// A rename in dir waits for Sync.
  void Defer(std::filesystem::path dir);
  /// Syncs every directory waiting; raises the error of one that fails.
  void Sync();

 private:
  std::vector<std::filesystem::path> dirs_;
  FileSystem& host_;
};

}  // namespace fwgt::files
