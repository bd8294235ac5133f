#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dos/command_interpreter.h"
#include "dos/file_writes.h"
#include "run/answers.h"
#include "run/program.h"

namespace fwgt::datafile {

/// Which data files have been backed up in this run: each is copied once at most. A plan
/// reads them; only what a commit placed marks a file (TakeBackupsDone).
struct BackupMarks {
  bool alpha = false;
  bool exten = false;
  std::vector<std::string> not_made;  // the back-ups that failed, for an unattended run's end
};

/// A back-up a plan chose and checked: its commit makes the copy of the data file, as the
/// plan read it, under the lock, and puts it in its place once the new data file is there.
struct BackupToMake {
  List list = List::kAlphabetical;
  std::string name;
  dos::CopyToMake copy;
};

/// Chooses a list's back-up as a plan does, when the configuration asks for one and no copy of
/// that file has been made in this run: asks for the name (a question of the plan, unless the
/// name mode is "no"), tests it (which makes no file), and runs "copy" as a check, its lines
/// on the screen. Returns the back-up to make; none when none is to be made. A copy that
/// would fail is said so, with a key to read its lines by, and its name added to `not_made`.
std::optional<BackupToMake> PlanBackup(Program& p, List list, const BackupMarks& marks,
                                       run::Questions& questions,
                                       std::vector<std::string>& not_made);

/// What a commit did with the back-ups it was handed.
struct BackupsDone {
  /// A back-up that could not be made or put in its place, and why.
  struct Failure {
    List list = List::kAlphabetical;
    std::string name;
    std::string cause;
  };
  std::vector<List> placed;  // the lists whose back-up took its name
  std::vector<Failure> failed;
};

/// The back-ups of a commit: made under its lock before the data files are written, put in
/// their places once the data files are (Place).
class CommitBackups {
 public:
  /// Makes each copy; one that fails is noted and the rest go on.
  CommitBackups(Program& p, std::span<const BackupToMake> backups);
  /// Puts each copy made in its place, the renames made to last by `syncs`.
  BackupsDone Place(dos::DirSyncs& syncs) &&;

 private:
  std::vector<std::pair<const BackupToMake*, dos::PendingCopy>> copies_;
  BackupsDone done_;
};

/// After a commit, the lock let go: marks each list whose back-up was placed, tells each one
/// that failed with its cause (a key to read it by, or under /U a status of its own at the
/// end), and notes for the run's end the names the plan could not make and those failed.
void TakeBackupsDone(Program& p, BackupMarks& marks, const std::vector<std::string>& plan_not_made,
                     const BackupsDone& done);

}  // namespace fwgt::datafile
