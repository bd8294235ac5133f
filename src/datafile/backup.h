#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dos/pending_copy.h"
#include "run/program.h"

namespace fwgt::datafile {

/// Which data files have been backed up in this run: each is copied once at most.
struct BackupMarks {
  bool alpha = false;
  bool exten = false;
  std::string not_made;  // the back-ups whose copy failed, for an unattended run's end
};

/// A back-up of a list's data file, made before the file is rewritten and put in its place
/// only once the new data file is in place (Place), so that it is never the data file under a
/// second name; one that goes unplaced (the write failed) leaves the old back-up as it was.
class PendingBackup {
 public:
  PendingBackup() = default;
  PendingBackup(List list, std::string name, dos::PendingCopy copy)
      : list_(list), name_(std::move(name)), copy_(std::move(copy)) {}
  /// Puts the back-up in its place and marks the list backed up for this run; a back-up that
  /// cannot be put there is told like a copy that failed. Nothing when there is none.
  void Place(Program& p, BackupMarks& marks);

 private:
  List list_ = List::kAlphabetical;
  std::string name_;
  std::optional<dos::PendingCopy> copy_;
};

/// Copies a list's data file before it is rewritten, when the configuration asks for it and
/// no copy of that file has been made in this run: asks for the name (unless the name mode is
/// "no"), tests it, and copies through the command interpreter. The copy waits for Place.
PendingBackup BackUpList(Program& p, List list, BackupMarks& marks);

}  // namespace fwgt::datafile
