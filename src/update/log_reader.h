#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/indicator.h"
#include "datafile/loader.h"
#include "datafile/log_marks.h"
#include "run/alert.h"
#include "run/answers.h"
#include "run/filename_table.h"
#include "run/program.h"
#include "update/kept_fields.h"
#include "update/log_line.h"

namespace fwgt::update {

/// What one reading of the usage log took, for the merge.
struct LogNames {
  std::vector<Slot> names;  // the new downloads' names, checked, repaired and filtered, in turn
  Stamp last;               // the date and time of the last field whose name was taken
};

/// What a reading of the usage log came to: the names taken, or nothing when an alert stopped
/// it (the capacity, or one about EXTEN.FWX), and then how the alert ends the run.
struct LogReading {
  std::optional<LogNames> taken;
  run::AlertEnd alert_end;
};

/// Clears the screen and draws the update screen: the title bar and, on row 3, the
/// "Analyzing" line for the data file of the pass and the usage log.
void AnalyzingScreen(Program& p, std::string_view data_file, const std::string& full_log_name);

/// Reads the usage log for the pass of `list`, whose file was loaded as `loaded` and has room
/// for `room` more records, taking the name of each download after what the log's mark (or
/// the file's last entry) says was taken (checked, repaired and filtered; a name to repair is
/// a question of the pass); the indicator carries on from the load. With sorting by
/// extension, the alphabetical pass first checks EXTEN.FWX as the loader would, keeping its
/// records in `exten`, and keeps in `kept` what the extension pass will look at; the
/// extension pass takes both from there rather than reading the files again.
[[nodiscard]] LogReading ReadUsageLog(Program& p, List list, const datafile::MarksRead& marks,
                                      datafile::ListState loaded, long room,
                                      console::Indicator& indicator, KeptFields& kept,
                                      std::optional<datafile::CheckedList>& exten,
                                      run::Questions& questions);

}  // namespace fwgt::update
