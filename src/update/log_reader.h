#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/indicator.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "update/kept_fields.h"
#include "update/log_line.h"
#include "update/log_marks_file.h"
#include "update/name_repair.h"

namespace fwgt::update {

/// What one reading of the usage log took, for the merge.
struct LogNames {
  std::vector<Slot> names;  // the new downloads' names, checked, repaired and filtered, in turn
  Stamp last;               // the date and time of the last field whose name was taken
};

/// Clears the screen and draws the update screen: the title bar and, on row 3, the
/// "Analyzing" line for the data file of the pass and the usage log.
void AnalyzingScreen(Program& p, std::string_view data_file, const std::string& full_log_name);

/// Reads the usage log for the pass of `list`, whose file was loaded as `loaded` and has room
/// for `room` more records, taking the name of each download after what the log's mark (or
/// the file's last entry) says was taken (checked, repaired and filtered); the indicator
/// carries on from the load.
/// With sorting by extension, the alphabetical pass first checks EXTEN.FWX as the loader
/// would, and keeps in `kept` the fields the extension pass will look at, which spares that
/// pass a second reading while the log stays unchanged. A name that needs repair takes the
/// answer `answers` keeps for it, or is asked about and its answer kept. Returns nullopt when
/// an alert stopped the reading: the capacity alert or one about EXTEN.FWX (the caller goes
/// back to the menu).
[[nodiscard]] std::optional<LogNames> ReadUsageLog(Program& p, List list, const MarksRead& marks,
                                                   ListState loaded, long room,
                                                   console::Indicator& indicator, KeptFields& kept,
                                                   RepairAnswers& answers);

}  // namespace fwgt::update
