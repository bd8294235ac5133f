#pragma once

#include "datafile/log_marks.h"
#include "dos/file_writes.h"
#include "run/program.h"

namespace fwgt::datafile {

/// The usage log of this machine as its marks name it: the machine's name and the log's full
/// path on it.
LogKey ThisMachinesLog(Program& p);

/// The marks file as it is now; none there reads as no marks. A file that is there but cannot
/// be read raises its run-time error, rather than let the next write lose its marks.
LogMarks ReadLogMarks(Program& p);

/// Writes the marks file anew, as a data file is written, and starts it on its way to the
/// disk (see dos::OutputFile::StartSync), so that it goes with the lists it is written with.
/// Its caller closes it (its rename made to last before Close returns) only once those lists
/// are there for good, so that no power loss leaves marks that tell of names a list does not
/// hold.
[[nodiscard]] dos::OutputFile WriteLogMarks(Program& p, const LogMarks& marks);

}  // namespace fwgt::datafile
