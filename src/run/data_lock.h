#pragma once

#include <optional>

#include "console/console.h"
#include "files/data_dir_lock.h"
#include "run/program.h"

namespace fwgt::run {

/// Takes the data-directory lock for one read-modify-write of the data files (or setup.fwx),
/// removing what killed writes of our files left behind. When another copy of the program
/// holds it, says so at once below the screen and waits as long as the user lets it: a key
/// gives up, and the screen is as it was. Where nobody can be asked (keys from a pipe) it
/// waits the short while, an unattended run the long one, and then an alert says so (an
/// unattended run ends with a status of its own). nullopt when the lock was not taken:
/// nothing has been changed then. Never hold the lock while a screen waits for typing.
std::optional<files::DataDirLock> HoldDataFiles(Program& p);

/// The data-directory lock of an operation that asks its user on the way from its reads to
/// its writes: let go whenever a screen waits for a key, so that no other copy waits on a
/// person, and taken again (HoldDataFiles) where the operation next needs it. Whoever takes
/// it again checks that the files it read are still the ones it read.
class DataFilesHold : console::KeyWaitWatcher {
 public:
  explicit DataFilesHold(Program& p) : p_(p), outer_(p.con.WatchKeyWaits(this)) {}
  DataFilesHold(const DataFilesHold&) = delete;
  DataFilesHold& operator=(const DataFilesHold&) = delete;
  ~DataFilesHold() { p_.con.WatchKeyWaits(outer_); }

  /// Holds the lock, taking it again when it was let go; false when it was not taken (see
  /// HoldDataFiles).
  [[nodiscard]] bool Take();

 private:
  void BeforeKeyWait() override { lock_.reset(); }

  Program& p_;
  console::KeyWaitWatcher* outer_;
  std::optional<files::DataDirLock> lock_;
};

}  // namespace fwgt::run
