#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/unique_fd.h"

namespace fwgt::files {

class FileSystem;

/// The data-directory lock: an advisory lock on the directory that holds the data files, held
/// by whichever copy of the program is writing them (when, the lock rule in run/data_lock.h
/// says). Any user who can
/// read the directory can lock it, so a lock file made by another user under a strict umask
/// cannot let a copy run beside its holder. The lock file in the directory is locked as well
/// whenever it can be opened as a plain file, for an older copy that locks that file alone.
/// Another copy that wants the lock waits a short while and then gives up, so two copies
/// never merge into the same files at once. Released when the object goes: closing the
/// descriptors lets go.
class DataDirLock {
 public:
  /// Takes the lock on dir (and on its lock file of that name), waiting up to `wait` for
  /// another holder to let go; nullopt when the lock stayed held. Host failures raise
  /// files::Failure.
  static std::optional<DataDirLock> Take(FileSystem& host, const std::filesystem::path& dir,
                                         std::string_view lock_file,
                                         std::chrono::milliseconds wait);

  /// What standard error is to say about the lock file: empty, or that it was no plain file
  /// (a link, a pipe, a directory another user put there) and only the directory was locked.
  const std::string& note() const { return note_; }

 private:
  DataDirLock(UniqueFd dir, UniqueFd file, std::string note)
      : dir_(std::move(dir)), file_(std::move(file)), note_(std::move(note)) {}
  UniqueFd dir_;   // the directory itself: this excludes every copy of ours
  UniqueFd file_;  // the lock file, when it can be opened as a plain file
  std::string note_;
};

}  // namespace fwgt::files
