#pragma once

#include <string>
#include <string_view>

#include "console/indicator.h"
#include "run/program.h"
#include "update/kept_fields.h"
#include "update/log_line.h"

namespace fwgt::update {

/// What one reading of the usage log leaves for the merge.
struct LogReading {
  long taken = 0;   // names stored behind the loaded records
  Stamp to_write;   // the date and time of the last field whose name was stored
  KeptFields kept;  // from the alphabetical reading, for the extension pass
};

/// Clears the screen and draws the update screen: the title bar and, on row 3, the
/// "Analyzing" line for the data file of the pass and the usage log.
void AnalyzingScreen(Program& p, std::string_view data_file, const std::string& full_log_name);

/// Reads the usage log for the pass of `list`, whose file's last entry is `last`, appending
/// each new download's name (checked, repaired and filtered) to the filename table; the
/// indicator carries on from the load.
/// With sorting by extension, the alphabetical pass first checks EXTEN.FWX as the loader
/// would, and keeps in `reading` the fields the extension pass will look at, which spares that
/// pass a second reading while the log stays unchanged. Returns false when an alert stopped
/// the reading: the capacity alert or one about EXTEN.FWX (the caller goes back to the menu).
[[nodiscard]] bool ReadUsageLog(Program& p, List list, Stamp last, console::Indicator& indicator,
                                LogReading& reading);

}  // namespace fwgt::update
