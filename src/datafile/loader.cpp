/*
 * Loads a list's data file into a table of filenames and turns a read that stopped early into an
 * alert for the user. Reads go through ReadDataFile, whose end AlertFor maps to an alert or to
 * nothing. PlanLoad and PlanCheck hand back how the alert ends an unattended run, while LoadList
 * and ReloadBeneathNewNames throw it. PlanCheck can read a list early, and the second PlanLoad
 * then takes up that result without another read. StartWorking belongs before a load, since a load
 * that succeeds erases the line it wrote.
 */
#include "datafile/loader.h"

#include <algorithm>
#include <string>

#include "console/number_format.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::datafile {

namespace {

run::AlertEnd IncompatibleFileAlert(Program& p, std::string_view file) {
  const std::string line =
      std::string(file) + " is not compatible with version " + std::string(kVersionText) + ".";
  return run::ShowAlertEnding(p, {.lines = {line},
                                  .blank_lines = 1,
                                  .unattended_blank_lines = 2,
                                  .unattended_end = line,
                                  .wait = run::AlertWait::kEnter});
}

run::AlertEnd CapacityAlert(Program& p, std::string_view file) {
  p.con.Bell();
  const std::string capacity =
      "Your current data file capacity is" + console::NumberOut(p.config.capacity) + "records.";
  const std::string contains = std::string(file) + " contains more than that maximum.";
  return run::ShowAlertEnding(
      p, {.lines = {capacity, contains, "",
                    "Choose Configuration Setup from the Main Menu to increase the capacity.", ""},
          .unattended_blank_lines = 1,
          .unattended_end = contains,
          .wait = run::AlertWait::kAnyKeyEchoed});
}

// Shows the alert that stopped a read of the file, if one did; what it ends.
std::optional<run::AlertEnd> AlertFor(Program& p, ReadEnd end, std::string_view file) {
  // Only a read that ran to its end reaches the nullopt below, which callers take as leave to use
  // the table.
  switch (end) {
    case ReadEnd::kIncompatible:
      return IncompatibleFileAlert(p, file);
    case ReadEnd::kTooManyRecords:
      return CapacityAlert(p, file);
    case ReadEnd::kRead:
      break;
  }
  return std::nullopt;
}

// Ends an unattended run an alert stopped, as the alerts that end it themselves do.
void EndIfEnded(const run::AlertEnd& end) {
  // An empty end lets the run go on, so callers must still deal with a load that gave nothing.
  if (end) throw *end;
}

// The most records a data file may hold: the capacity (a table made for it has that many
// slots).
long Room(const Program& p) { return std::max(p.config.capacity, 0L); }

}  // namespace

void StartWorking(console::Console& con, console::Indicator& indicator) {
  con.Print("Working ...");
  // The row is asked for after the text is printed, so the glyph turns on the line where the text
  // stands.
  indicator.Start(LoadPlace(con.Row()));
}

ReadProgress IndicatorProgress(console::Console& con, console::Indicator& indicator) {
  // Both callbacks hold references, so the console and the indicator must outlive the progress
  // returned.
  return {.steps = [&indicator](long n) { indicator.Steps(n); },
          .before_read = [&con] { con.Show(); }};
}

void EraseWorking(console::Console& con) {
  con.Locate(con.Row(), 1);
  con.Blanks(14);
}

LoadOutcome PlanLoad(Program& p, List list, console::Indicator& indicator, FilenameTable& table) {
  // The table is made before the read because its capacity is the room the read is given.
  table.Create(p.config.capacity);
  const DataFileRead read =
      ReadDataFile(p.dos, FileOf(list), {.table = &table, .room = table.capacity()},
                   IndicatorProgress(p.con, indicator));
  // An alert returns before the erase and the new line below, with the table as the stopped read
  // left it.
  if (std::optional<run::AlertEnd> end = AlertFor(p, read.end, FileOf(list))) {
    return {std::nullopt, std::move(*end)};
  }
  EraseWorking(p.con);
  p.con.PrintLine();
  return {read.loaded, std::nullopt};
}

std::optional<Loaded> LoadList(Program& p, List list, console::Indicator& indicator,
                               FilenameTable& table) {
  const LoadOutcome load = PlanLoad(p, list, indicator, table);
  // This throws when the alert ends the run, so a caller sees nullopt only when the run goes on.
  EndIfEnded(load.alert_end);
  return load.loaded;
}

void CapacityExceededAlert(Program& p, std::string_view file) {
  EndIfEnded(CapacityAlert(p, file));
}

CheckOutcome PlanCheck(Program& p, List list, std::optional<CheckedList>& checked) {
  CheckedList read_list;
  read_list.table.Create(p.config.capacity);
  const DataFileRead read = ReadDataFile(
      p.dos, FileOf(list), {.table = &read_list.table, .room = read_list.table.capacity()});
  if (std::optional<run::AlertEnd> end = AlertFor(p, read.end, FileOf(list))) {
    return {std::nullopt, std::move(*end)};
  }
  read_list.loaded = read.loaded;
  // Set only once the read has succeeded: after an alert the caller's `checked` is still what it
  // was before the call.
  checked = std::move(read_list);
  return {read.loaded.stamp, std::nullopt};
}

LoadOutcome PlanLoad(Program& p, console::Indicator& indicator, CheckedList checked,
                     FilenameTable& table) {
  // The steps a read of the file tells, all at once: the screen ends as the load's.
  indicator.Steps(checked.loaded.records);
  // Only the table is moved from, so `checked.loaded` can still be returned below.
  table = std::move(checked.table);
  EraseWorking(p.con);
  p.con.PrintLine();
  return {checked.loaded, std::nullopt};
}

void NoRoomForNamesAlert(Program& p, std::string_view file, long records, long names,
                         NamesKept kept) {
  p.con.Bell();
  const std::string holds = std::string(file) + " now holds" + console::NumberText(records) +
                            " records; the capacity is" + console::NumberText(p.config.capacity) +
                            " records.";
  // With a capacity of 100, 98 records in the file and 5 new names, this tells of room for 2 of
  // the 5.
  const std::string room = "There is room for only" + console::NumberText(Room(p) - records) +
                           " of the" + console::NumberText(names) +
                           " new names, so nothing has been changed.";
  // The two texts differ because the way out does: names in the review can be deleted there, while
  // names in temp.fwx wait for a later run.
  if (kept == NamesKept::kInTheReview) {
    run::ShowAlert(p, {.lines = {holds, room, "",
                                 "Your names are kept: delete some of them in the review, or "
                                 "abort",
                                 "and choose Configuration Setup to increase the capacity.", ""}});
    return;
  }
  run::ShowAlert(p, {.lines = {holds, room, "",
                               "The names stay in temp.fwx for another time.  Choose "
                               "Configuration Setup",
                               "from the Main Menu to increase the capacity.", ""},
                     .unattended_blank_lines = 1,
                     .unattended_end = room});
}

std::optional<Loaded> ReloadBeneathNewNames(Program& p, List list, FilenameTable& table, long n) {
  // The read overwrites the slots the names are in; a reload that stops gives them back.
  const FilenameTable before = table;
  const DataFileRead read =
      ReadDataFile(p.dos, FileOf(list), {.table = &table, .room = table.capacity()});
  if (std::optional<run::AlertEnd> end = AlertFor(p, read.end, FileOf(list))) {
    // The table is put back before EndIfEnded, which may throw, so the names are in place
    // whichever way this is left.
    table = before;
    EndIfEnded(*end);
    return std::nullopt;
  }
  const long records = read.loaded.records;
  // A sum equal to the capacity still fits: with 100 slots, 97 records and 3 names pass, while 98
  // records and 3 names do not.
  if (records + n > table.capacity()) {
    table = before;
    NoRoomForNamesAlert(p, FileOf(list), records, n, NamesKept::kInTheReview);
    return std::nullopt;
  }
  // Slots count from 1 and the new names are the last n. With 15 in use and n = 3 they start at
  // slot 13; if the file now holds 14 records, they go to slots 15 to 17 and the count becomes 17.
  // They are copied from `before`, as the read may have overwritten them in `table`.
  const long typed_from = before.count() - n + 1;
  for (long i = 0; i < n; ++i) table[records + 1 + i] = before[typed_from + i];
  table.set_count(records + n);
  return read.loaded;
}

}  // namespace fwgt::datafile
