#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dos/file_writes.h"
#include "run/program.h"

namespace fwgt::datafile {

/// Which data files have been backed up in this run: each is copied once at most.
struct BackupMarks {
  bool alpha = false;
  bool exten = false;
  std::string not_made;  // the back-ups whose copy failed, for an unattended run's end
};

/// The back-up a list's data file is to get before it is rewritten, as chosen.
struct BackupChoice {
  /// The answer the user gave at the question (at last, after any refused name), for a pass
  /// run again to take instead of asking; none when nobody was asked.
  std::optional<std::string> answer;
  std::optional<std::string> name;  // the name to copy to, tested; none: no back-up
};

/// Chooses a list's back-up, when the configuration asks for one and no copy of that file
/// has been made in this run: asks for the name (unless the name mode is "no", or `answered`
/// gives the answer already), and tests it. The test makes no file: only the copy does.
BackupChoice ChooseBackup(Program& p, List list, const BackupMarks& marks,
                          const std::optional<std::string>& answered = std::nullopt);

/// A back-up of a list's data file, made before the file is rewritten and put in its place
/// only once the new data file is in place (Place), so that it is never the data file under a
/// second name; one that goes unplaced (the write failed, the pass ran again) is removed and
/// leaves the old back-up as it was.
class PendingBackup {
 public:
  PendingBackup() = default;
  PendingBackup(List list, std::string name, dos::PendingCopy copy)
      : list_(list), name_(std::move(name)), copy_(std::move(copy)) {}
  /// Makes the back-up again when taking the lock again cleared it away, while the data file
  /// is still the one it copies (see dos::PendingCopy::Keep); one that cannot be made again
  /// is told like a copy that failed.
  void Keep(Program& p, BackupMarks& marks);
  /// Puts the back-up in its place and marks the list backed up for this run; a back-up that
  /// cannot be put there is told like a copy that failed. Nothing when there is none.
  void Place(Program& p, BackupMarks& marks);

 private:
  List list_ = List::kAlphabetical;
  std::string name_;
  std::optional<dos::PendingCopy> copy_;
};

/// Makes the chosen back-up: copies the data file through the command interpreter, the copy
/// waiting for Place.
PendingBackup MakeBackup(Program& p, List list, const BackupChoice& choice, BackupMarks& marks);

/// Chooses a list's back-up and makes it: ChooseBackup, then MakeBackup.
PendingBackup BackUpList(Program& p, List list, BackupMarks& marks);

}  // namespace fwgt::datafile
