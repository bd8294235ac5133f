#include "print/print_data.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "datafile/loader.h"
#include "display/stamp_line.h"
#include "display/twelve_column.h"
#include "dos/dos.h"
#include "print/print_dialog.h"
#include "print/report_layout.h"
#include "run/console_sink.h"
#include "run/data_lock.h"

namespace fwgt::print {

namespace {

// Backs up the old report and writes the new one, under the lock, so that the next copy to
// take it can tell a killed write's leftovers from a write in progress. False when another
// copy kept the lock (the user has been told).
bool WriteReport(Program& p, const PrintChoices& choices, bool alphabetical, int blank_lines) {
  const std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
  if (!lock) return false;
  run::ConsoleSink screen(p.con);
  if (p.config.backup_enabled()) {
    p.dos.Run(alphabetical ? "copy alphaprn.fwx alphaprn.bak" : "copy extenprn.fwx extenprn.bak",
              screen);
  }
  // Written like a data file: a failed write leaves the previous report whole.
  dos::OutputFile report = p.dos.CreateOutput(alphabetical ? "alphaprn.fwx" : "extenprn.fwx");
  const std::string stamp = display::StampLine(p.loaded.date, p.loaded.time);
  ReportInput input;
  input.names = p.table.InUse();
  input.title = alphabetical ? "Alphabetical List." : "Extension List.";
  input.stamp = stamp;
  input.now = p.dos.Now();
  input.top_margin = choices.top_margin;
  input.blank_lines = blank_lines;
  report.Write(ReportText(input));
  report.Close();
  return true;
}

}  // namespace

void RunPrintData(Program& p, datafile::Indicator& indicator) {
  console::Console& con = p.con;
  run::ConsoleSink screen(con);
  const std::optional<PrintChoices> choices = AskPrintChoices(con);
  if (!choices) return;
  const bool alphabetical = choices->list == 1;
  p.current_list = alphabetical ? List::kAlphabetical : List::kExtension;
  if (!datafile::LoadCurrentList(p, indicator, datafile::LoadPass::kPrint)) return;
  // The report shows the names in the form the display uses.
  if (p.config.twelve_column()) {
    for (long i = 1; i <= p.table.count(); ++i) p.table[i] = display::TwelveColumnForm(p.table[i]);
  }
  const int blank_lines = p.table.count() > kNamesPerPage ? AskBlankLines(con) : 11;
  con.PrintLine();

  if (!WriteReport(p, *choices, alphabetical, blank_lines)) return;
  con.PrintLine();
  con.PrintLine();

  if (choices->printer) {
    p.dos.Run(alphabetical ? "copy alphaprn.fwx lpt1" : "copy extenprn.fwx lpt1", screen);
  }
}

}  // namespace fwgt::print
