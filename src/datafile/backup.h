#pragma once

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

/// Copies a list's data file before it is rewritten, when the configuration asks for it and
/// no copy of that file has been made in this run: asks for the name (unless the name mode is
/// "no"), tests it, and copies through the command interpreter.
void BackUpList(Program& p, List list, BackupMarks& marks);

}  // namespace fwgt::datafile
