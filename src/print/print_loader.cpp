#include "print/print_loader.h"

#include <string>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "display/twelve_column.h"
#include "dos/dos.h"
#include "shell/constants.h"

namespace fwgt::print {
namespace {

constexpr int kIndicatorColumn = 13;
constexpr int kDataFileTurn = 316;

enum class Outcome { kLoaded, kIncompatible, kTooManyRecords };

// Reads the file into the table; returns with the file closed, so an alert can follow.
Outcome ReadList(Program& p) {
  dos::FieldReader in = p.dos.OpenInput(p.current_file());
  if (!datafile::IsCompatible(in.ReadText())) return Outcome::kIncompatible;
  const datafile::LastEntry last = datafile::ReadLastEntryAndCount(in);
  p.loaded_date = last.date;
  p.loaded_time = last.time;

  console::Console& con = p.con;
  p.step_counter = 0;
  con.Locate(con.Row(), 1);
  con.Print("Working ...");
  const int row = con.Row();
  long count = 0;
  p.table.set_count(0);
  while (!in.AtEnd()) {
    const char glyph = datafile::AdvanceIndicator(p, kDataFileTurn);
    con.Locate(row, kIndicatorColumn);
    if (glyph != 0) con.Print(std::string(1, glyph));
    if (++count > p.table.capacity()) return Outcome::kTooManyRecords;
    p.table.Store(count, in.ReadText());
    // The report shows the names in the form the display uses.
    if (p.config.twelve_column()) p.table[count] = display::TwelveColumnForm(p.table[count]);
    p.table.set_count(count);
  }
  con.Locate(row, 1);
  con.Blanks(14);
  con.Locate(row, 1);
  return Outcome::kLoaded;
}

// The print run's own incompatibility screen: no alert bar and no bell.
void IncompatibleFileScreen(Program& p) {
  console::Console& con = p.con;
  con.Cls();
  con.PrintLine("The current data file is not compatible with version " +
                std::string(kVersionText) + ".");
  con.PrintLine("Select Configuration Setup from the main menu to");
  con.PrintLine("configure the data file.");
  con.PrintLine();
  con.LineInput("Hit <Enter> ");
}

}  // namespace

bool LoadListForReport(Program& p) {
  switch (ReadList(p)) {
    case Outcome::kIncompatible:
      IncompatibleFileScreen(p);
      return false;
    case Outcome::kTooManyRecords:
      datafile::CapacityExceededAlert(p);
      return false;
    case Outcome::kLoaded:
      break;
  }
  return true;
}

}  // namespace fwgt::print
