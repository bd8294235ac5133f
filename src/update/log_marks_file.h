#pragma once

#include "run/program.h"
#include "update/log_marks.h"

namespace fwgt::update {

/// The marks as a pass read them, with this machine's usage log as they name it.
struct MarksRead {
  LogMarks marks;
  LogKey log;  // the machine's name and the log's full path on it

  /// The last entry a download must come after to be taken into the list as now loaded.
  Stamp TakeAfter(List list, ListState now) const {
    return update::TakeAfter(marks.of(list), now, log);
  }
};

/// The marks file as it is now (none there reads as no marks), and this machine's log. A
/// file that is there but cannot be read raises its run-time error, rather than let the next
/// write lose its marks.
MarksRead ReadLogMarks(Program& p);

/// Writes the marks file anew, as a data file is written, once the lists written with them
/// are there for good: the directory's renames are made to last first, so that no power loss
/// leaves marks that tell of names a list does not hold.
void WriteLogMarks(Program& p, const LogMarks& marks);

}  // namespace fwgt::update
