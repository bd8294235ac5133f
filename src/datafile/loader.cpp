#include "datafile/loader.h"

#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/data_file.h"
#include "dos/dos.h"
#include "shell/constants.h"
#include "shell/shell.h"

namespace fwgt::datafile {

namespace {

// The column right of "Working ... " where the glyph turns.
constexpr int kIndicatorColumn = 13;
constexpr int kDataFileTurn = 316;

enum class Outcome { kLoaded, kIncompatible, kTooManyRecords };

// Reads the file into the table; returns with the file closed, so an alert can follow.
Outcome ReadCurrentList(Program& p, LoadPass pass) {
  dos::FieldReader in = p.dos.OpenInput(p.current_file());
  if (!IsCompatible(in.ReadText())) return Outcome::kIncompatible;
  p.signature_to_write = SignatureToWrite();
  LastEntry last = ReadLastEntryAndCount(in);
  p.loaded_date = last.date;
  p.loaded_time = last.time;
  p.table.set_count(0);

  p.step_counter = 0;
  p.indicator_row = 3;
  if (pass == LoadPass::kManualEntryExtension) p.con.PrintLine();
  if (pass != LoadPass::kAlphabetical) {
    p.con.Print("Working ...");
    p.indicator_row = p.con.Row();
  }

  long count = 0;
  while (!in.AtEnd()) {
    char glyph = AdvanceIndicator(p, kDataFileTurn);
    p.con.Locate(p.indicator_row, kIndicatorColumn);
    if (glyph != 0) p.con.Print(std::string_view(&glyph, 1));
    if (++count > p.table.capacity()) return Outcome::kTooManyRecords;
    p.table.Store(count, in.ReadText());
    p.table.set_count(count);
  }
  return Outcome::kLoaded;
}

void IncompatibleFileAlert(Program& p, std::string_view file) {
  shell::AlertScreen(p);
  std::string line = std::string(file) + " is not compatible with version " +
                     std::string(kVersionText) + ".";
  p.con.Locate(6, 1);
  p.con.PrintLine(line);
  if (p.unattended) {
    p.con.PrintLine();
    p.con.PrintLine();
    shell::EndAfterAlert(p, line.c_str());
  }
  p.con.PrintLine();
  p.con.LineInput("Hit <Enter> ");
}

}  // namespace

char AdvanceIndicator(Program& p, int turn) {
  if (++p.step_counter > turn) p.step_counter = 1;
  int step = p.step_counter - 1;
  if (step == 0) return '|';
  if (step == turn / 4) return '/';
  if (step == turn / 2) return '-';
  if (step == 3 * turn / 4) return '\\';
  return 0;
}

void CapacityExceededAlert(Program& p) { CapacityExceededAlert(p, p.current_file()); }

void CapacityExceededAlert(Program& p, std::string_view file) {
  shell::AlertScreen(p);
  p.con.Bell();
  p.con.Locate(6, 1);
  p.con.PrintLine("Your current data file capacity is" + console::NumberOut(p.config.capacity) +
                  "records.");
  std::string contains = std::string(file) + " contains more than that maximum.";
  p.con.PrintLine(contains);
  p.con.PrintLine();
  p.con.PrintLine("Choose Configuration Setup from the Main Menu to increase the capacity.");
  p.con.PrintLine();
  if (p.unattended) {
    p.con.PrintLine();
    shell::EndAfterAlert(p, contains.c_str());
  }
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

bool LoadCurrentList(Program& p, LoadPass pass) {
  if (pass == LoadPass::kManualEntryExtension) {
    p.con.PrintLine();
    p.con.PrintLine("Reading " + std::string(p.current_file()));
  }
  switch (ReadCurrentList(p, pass)) {
    case Outcome::kIncompatible:
      IncompatibleFileAlert(p, p.current_file());
      return false;
    case Outcome::kTooManyRecords:
      CapacityExceededAlert(p);
      return false;
    case Outcome::kLoaded:
      break;
  }
  // Erases "Working ... " and the glyph.
  p.con.Locate(p.con.Row(), 1);
  p.con.Blanks(14);
  p.con.PrintLine();
  return true;
}

bool CheckDataFile(Program& p, std::string_view file) {
  bool compatible = false;
  long count = 0;
  {
    dos::FieldReader in = p.dos.OpenInput(file);
    compatible = IsCompatible(in.ReadText());
    if (compatible) {
      ReadLastEntryAndCount(in);
      while (!in.AtEnd() && count <= p.table.capacity()) {
        in.ReadText();
        ++count;
      }
    }
  }
  if (!compatible) {
    IncompatibleFileAlert(p, file);
    return false;
  }
  if (count > p.table.capacity()) {
    CapacityExceededAlert(p, file);
    return false;
  }
  return true;
}

}  // namespace fwgt::datafile
