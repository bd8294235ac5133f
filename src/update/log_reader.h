#pragma once

#include <string>

#include "shell/program.h"
#include "update/log_line.h"

namespace fwgt::update {

/// What one reading of the usage log leaves for the merge.
struct LogReading {
  long taken = 0;  // names stored behind the loaded records
  Stamp to_write;  // the date and time of the last field whose name was stored
};

/// Clears the screen and draws the update screen: the title bar and, on row 3, the
/// "Analyzing" line for the current list's file and the usage log.
void AnalyzingScreen(Program& p, const std::string& full_log_name);

/// Reads the usage log for the current pass, appending each new download's name (checked,
/// repaired and filtered) to the filename table. Returns false when an alert stopped the
/// reading: the capacity alert, or in the alphabetical pass an alert about EXTEN.FWX (the
/// caller goes back to the main menu).
[[nodiscard]] bool ReadUsageLog(Program& p, LogReading& reading);

}  // namespace fwgt::update
