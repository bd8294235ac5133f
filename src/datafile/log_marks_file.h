#pragma once

#include "datafile/log_marks.h"
#include "run/program.h"

namespace fwgt::datafile {

/// The usage log of this machine as its marks name it: the machine's name and the log's full
/// path on it.
LogKey ThisMachinesLog(Program& p);

/// The marks file as it is now; none there reads as no marks. A file that is there but cannot
/// be read raises its run-time error, rather than let the next write lose its marks.
LogMarks ReadLogMarks(Program& p);

/// Writes the marks file anew, as a data file is written (its rename made to last before it
/// returns). Called once the lists written with the marks are there for good, so that no
/// power loss leaves marks that tell of names a list does not hold.
void WriteLogMarks(Program& p, const LogMarks& marks);

}  // namespace fwgt::datafile
