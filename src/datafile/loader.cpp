#include "datafile/loader.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/data_file.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::datafile {

namespace {

// The column right of "Working ... " where the glyph turns.
constexpr int kIndicatorColumn = 13;
constexpr int kDataFileTurn = 316;

enum class Outcome { kLoaded, kIncompatible, kTooManyRecords };

// Writes what stands before the glyph and sets the indicator up for this pass.
void StartIndicator(Program& p, Indicator& indicator, LoadPass pass) {
  switch (pass) {
    case LoadPass::kAlphabetical:
      indicator.Restart(3);
      break;
    case LoadPass::kDisplay:
      run::WorkingBanner(p);
      break;
    case LoadPass::kManualEntryExtension:
      p.con.PrintLine();
      [[fallthrough]];
    case LoadPass::kPrint:
      p.con.Locate(p.con.Row(), 1);
      [[fallthrough]];
    case LoadPass::kUpdateExtension:
      p.con.Print("Working ...");
      indicator.Restart(p.con.Row());
      break;
  }
}

// Reads the file into the table; returns with the file closed, so an alert can follow.
Outcome ReadCurrentList(Program& p, Indicator& indicator, LoadPass pass) {
  dos::FieldReader in = p.dos.OpenInput(p.current_file());
  // The display shows a file of any version.
  const bool compatible = IsCompatible(in.ReadText());
  if (pass != LoadPass::kDisplay && !compatible) return Outcome::kIncompatible;
  p.signature_to_write = SignatureToWrite();
  p.loaded = ReadLastEntryAndCount(in);
  p.table.set_count(0);
  StartIndicator(p, indicator, pass);

  long count = 0;
  while (!in.AtEnd()) {
    char glyph = indicator.Advance(kDataFileTurn);
    p.con.Locate(indicator.row(), kIndicatorColumn);
    if (glyph != 0) p.con.Print(std::string_view(&glyph, 1));
    if (++count > p.table.capacity()) return Outcome::kTooManyRecords;
    p.table.Store(count, in.ReadText());
    p.table.set_count(count);
  }
  return Outcome::kLoaded;
}

// Printing has a screen of its own for this: no alert bar and no bell.
void IncompatibleForPrinting(Program& p) {
  p.con.Cls();
  p.con.PrintLine("The current data file is not compatible with version " +
                  std::string(kVersionText) + ".");
  p.con.PrintLine("Select Configuration Setup from the main menu to");
  p.con.PrintLine("configure the data file.");
  p.con.PrintLine();
  p.con.LineInput("Hit <Enter> ");
}

void IncompatibleFileAlert(Program& p, std::string_view file) {
  const std::string line =
      std::string(file) + " is not compatible with version " + std::string(kVersionText) + ".";
  run::ShowAlert(p, {.lines = {line},
                     .blank_lines = 1,
                     .unattended_blank_lines = 2,
                     .unattended_end = line,
                     .wait = run::AlertWait::kEnter});
}

// Shows the alert that stopped a load of the file; false when there was one.
bool AlertFor(Program& p, Outcome outcome, std::string_view file) {
  switch (outcome) {
    case Outcome::kIncompatible:
      IncompatibleFileAlert(p, file);
      return false;
    case Outcome::kTooManyRecords:
      CapacityExceededAlert(p, file);
      return false;
    case Outcome::kLoaded:
      break;
  }
  return true;
}

}  // namespace

void CapacityExceededAlert(Program& p) { CapacityExceededAlert(p, p.current_file()); }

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

bool LoadCurrentList(Program& p, Indicator& indicator, LoadPass pass) {
  if (pass == LoadPass::kManualEntryExtension) {
    p.con.PrintLine();
    p.con.PrintLine("Reading " + std::string(p.current_file()));
  }
  const Outcome outcome = ReadCurrentList(p, indicator, pass);
  if (outcome == Outcome::kIncompatible && pass == LoadPass::kPrint) {
    IncompatibleForPrinting(p);
    return false;
  }
  if (!AlertFor(p, outcome, p.current_file())) return false;
  // Erases "Working ... " and the glyph.
  const int row = p.con.Row();
  p.con.Locate(row, 1);
  p.con.Blanks(14);
  if (pass == LoadPass::kPrint) {
    p.con.Locate(row, 1);
  } else {
    p.con.PrintLine();
  }
  return true;
}

namespace {

// What a quiet read found: the last entry and the number of records.
struct QuietRead {
  Stamp last;
  long records = 0;
};

// Reads a data file without drawing anything: its signature, its last entry and its records,
// counted against room and stored from slot 1 when `store` is set.
Outcome ReadQuietly(Program& p, std::string_view file, long room, bool store, QuietRead& read) {
  dos::FieldReader in = p.dos.OpenInput(file);
  if (!IsCompatible(in.ReadText())) return Outcome::kIncompatible;
  read.last = ReadLastEntryAndCount(in);
  std::string field;
  while (!in.AtEnd()) {
    if (++read.records > room) return Outcome::kTooManyRecords;
    in.ReadText(field);
    if (store) p.table.Store(read.records, field);
  }
  return Outcome::kLoaded;
}

}  // namespace

bool CheckDataFile(Program& p, std::string_view file, Stamp& last) {
  QuietRead read;
  if (!AlertFor(p, ReadQuietly(p, file, p.table.capacity(), false, read), file)) return false;
  last = read.last;
  return true;
}

bool ReloadBeneathNewNames(Program& p, long n) {
  const long count = p.table.count();
  std::vector<Slot> typed;
  for (long k = count - n + 1; k <= count; ++k) typed.push_back(p.table[k]);
  QuietRead read;
  const Outcome outcome = ReadQuietly(p, p.current_file(), p.table.capacity() - n, true, read);
  if (!AlertFor(p, outcome, p.current_file())) return false;
  p.loaded = read.last;
  p.signature_to_write = SignatureToWrite();
  for (long i = 0; i < n; ++i) p.table[read.records + 1 + i] = typed[static_cast<std::size_t>(i)];
  p.table.set_count(read.records + n);
  return true;
}

}  // namespace fwgt::datafile
