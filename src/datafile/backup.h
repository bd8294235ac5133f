#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  bool test_made_it = false;        // the name's test made an empty file of that name
};

/// Chooses a list's back-up, when the configuration asks for one and no copy of that file
/// has been made in this run: asks for the name (unless the name mode is "no", or `answered`
/// gives the answer already), and tests it.
BackupChoice ChooseBackup(Program& p, List list, const BackupMarks& marks,
                          const std::optional<std::string>& answered = std::nullopt);

/// Makes the chosen back-up: copies the data file through the command interpreter.
void MakeBackup(Program& p, List list, const BackupChoice& choice, BackupMarks& marks);

/// Chooses a list's back-up and makes it: ChooseBackup, then MakeBackup.
void BackUpList(Program& p, List list, BackupMarks& marks);

}  // namespace fwgt::datafile
