#pragma once

// Files and rows the update's scenarios are written in: log lines, the update screen's bars
// and the setup.fwx variants they start from.

#include <initializer_list>
#include <string>

#include "scenario.h"

namespace fwgt::testing {

/// The update screen's title bar as Rows shows it.
inline std::string UpdateTitle() {
  return std::string(23, ' ') + "FetchwrightCompendium Data Update";
}

/// Usage log lines joined with CR LF.
inline std::string Log(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

/// A successful receive of the name at the time and date.
inline std::string Got(const char* time, const char* date, const char* name) {
  return LogLine(time, date, "Receive", name, "success");
}

/// The merge's line for a removed duplicate, as Rows shows it.
inline std::string DuplicateLine(const std::string& name, long new_entries) {
  std::string line = name;
  line.resize(12, ' ');
  line += " is already recorded; duplicate has been removed.";
  line.resize(63, ' ');
  return line + "New entries: " + std::to_string(new_entries);
}

/// The result bar of an unattended run's closing screen, as Rows shows it.
inline std::string ClosingResult(long count) {
  return std::string(13, ' ') +
         "Data update completed.  Download filenames retrieved: " + std::to_string(count);
}

/// setup.fwx with sorting by extension on or off, everything else as the defaults.
inline Setup Sorting(bool enabled) {
  Setup s;
  s.sort = enabled ? "ENABLED" : "DISABLED";
  return s;
}

/// setup.fwx bytes with a capacity of two records.
inline std::string CapacityTwo(bool sort_enabled) {
  Setup s = Sorting(sort_enabled);
  s.capacity = 2;
  return s.Bytes();
}

}  // namespace fwgt::testing
