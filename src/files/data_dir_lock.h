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

/// The data-directory lock, held by whichever copy of the program is writing the data files
/// (when, the lock rule in run/data_lock.h says). Two locks make it: a POSIX lock on the lock
/// file in the directory, opened for writing, which a network file system passes on to its
/// server, so that copies on other machines sharing the directory are kept out; and an
/// advisory lock on the directory itself, which any user who can read the directory can take,
/// for the copies of this machine, older ones among them (an older copy also locks the lock
/// file that way).
/// Where the lock file cannot be used (another user put a directory, link or pipe there, or
/// it cannot be written), a local directory is locked without it; a network one is refused,
/// since a lock of this machine alone would let another machine's copy write beside ours.
/// Another copy that wants the lock waits a short while and then gives up, so two copies
/// never merge into the same files at once. Released when the object goes: closing the
/// descriptors lets go.
class DataDirLock {
 public:
  /// Takes the lock on dir and its lock file of that name, waiting up to `wait` for another
  /// holder to let go; nullopt when the lock stayed held. Raises LockRefused where no lock
  /// reaching the other machines can be had, and HostError for any other failure. A network
  /// client may still take a name for a file another machine renamed over it until the
  /// directory is listed: the holder lists it before it reads the data files.
  static std::optional<DataDirLock> Take(FileSystem& host, const std::filesystem::path& dir,
                                         std::string_view lock_file,
                                         std::chrono::milliseconds wait);

  /// What standard error is to say about the lock file: empty, or that it was no plain file
  /// (a link, a pipe, a directory another user put there) and the local directory was locked
  /// without it.
  const std::string& note() const { return note_; }

 private:
  DataDirLock(UniqueFd dir, UniqueFd file, std::string note)
      : dir_(std::move(dir)), file_(std::move(file)), note_(std::move(note)) {}
  UniqueFd dir_;   // the directory itself: this excludes every copy of ours on this machine
  UniqueFd file_;  // the lock file, when it can be opened as a plain file
  std::string note_;
};

}  // namespace fwgt::files
