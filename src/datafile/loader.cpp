#include "datafile/loader.h"

#include <string>
#include <vector>

#include "console/number_format.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::datafile {

namespace {

void IncompatibleFileAlert(Program& p, std::string_view file) {
  const std::string line =
      std::string(file) + " is not compatible with version " + std::string(kVersionText) + ".";
  run::ShowAlert(p, {.lines = {line},
                     .blank_lines = 1,
                     .unattended_blank_lines = 2,
                     .unattended_end = line,
                     .wait = run::AlertWait::kEnter});
}

// Shows the alert that stopped a read of the file; false when there was one.
bool AlertFor(Program& p, ReadEnd end, std::string_view file) {
  switch (end) {
    case ReadEnd::kIncompatible:
      IncompatibleFileAlert(p, file);
      return false;
    case ReadEnd::kTooManyRecords:
      CapacityExceededAlert(p, file);
      return false;
    case ReadEnd::kRead:
      break;
  }
  return true;
}

}  // namespace

void StartWorking(console::Console& con, console::Indicator& indicator) {
  con.Print("Working ...");
  indicator.Start(LoadPlace(con.Row()));
}

void EraseWorking(console::Console& con) {
  con.Locate(con.Row(), 1);
  con.Blanks(14);
}

std::optional<Loaded> LoadList(Program& p, List list, console::Indicator& indicator) {
  const DataFileRead read =
      ReadDataFile(p.dos, FileOf(list), {.table = &p.table, .room = p.table.capacity()},
                   [&indicator] { indicator.Step(); });
  if (!AlertFor(p, read.end, FileOf(list))) return std::nullopt;
  EraseWorking(p.con);
  p.con.PrintLine();
  return read.loaded;
}

void CapacityExceededAlert(Program& p, std::string_view file) {
  p.con.Bell();
  const std::string capacity =
      "Your current data file capacity is" + console::NumberOut(p.config.capacity) + "records.";
  const std::string contains = std::string(file) + " contains more than that maximum.";
  run::ShowAlert(p, {.lines = {capacity, contains, "",
                               "Choose Configuration Setup from the Main Menu to increase the "
                               "capacity.",
                               ""},
                     .unattended_blank_lines = 1,
                     .unattended_end = contains,
                     .wait = run::AlertWait::kAnyKeyEchoed});
}

std::optional<Stamp> CheckDataFile(Program& p, std::string_view file) {
  const DataFileRead read = ReadDataFile(p.dos, file, {.room = p.table.capacity()});
  if (!AlertFor(p, read.end, file)) return std::nullopt;
  return read.loaded.stamp;
}

std::optional<Loaded> ReloadBeneathNewNames(Program& p, List list, long n) {
  const long count = p.table.count();
  std::vector<Slot> typed;
  for (long k = count - n + 1; k <= count; ++k) typed.push_back(p.table[k]);
  const DataFileRead read =
      ReadDataFile(p.dos, FileOf(list), {.table = &p.table, .room = p.table.capacity() - n});
  if (!AlertFor(p, read.end, FileOf(list))) return std::nullopt;
  const long records = read.loaded.records;
  for (long i = 0; i < n; ++i) p.table[records + 1 + i] = typed[static_cast<std::size_t>(i)];
  p.table.set_count(records + n);
  return read.loaded;
}

}  // namespace fwgt::datafile
