#include "print/print_data.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "display/stamp_line.h"
#include "dos/dos.h"
#include "print/print_dialog.h"
#include "print/print_loader.h"
#include "print/report_layout.h"

namespace fwgt::print {

void RunPrintData(Program& p) {
  console::Console& con = p.con;
  const std::optional<PrintChoices> choices = AskPrintChoices(con);
  if (!choices) return;
  p.current_list = choices->list;
  if (!LoadListForReport(p)) return;
  const long count = p.table.count();
  const int blank_lines = count > kNamesPerPage ? AskBlankLines(con) : 11;
  con.PrintLine();

  const bool alphabetical = choices->list == 1;
  if (p.config.backup == "YES") {
    p.dos.Run(alphabetical ? "copy alphaprn.fwx alphaprn.bak" : "copy extenprn.fwx extenprn.bak",
              con);
  }
  // Written like a data file: a failed write leaves the previous report whole.
  dos::OutputFile report = p.dos.CreateOutput(alphabetical ? "alphaprn.fwx" : "extenprn.fwx");
  const std::string stamp = display::StampLine(p.loaded_date, p.loaded_time);
  ReportInput input;
  input.names = p.table.InUse();
  input.title = alphabetical ? "Alphabetical List." : "Extension List.";
  input.stamp = stamp;
  input.now = p.dos.Now();
  input.top_margin = choices->top_margin;
  input.blank_lines = blank_lines;
  report.Write(ReportText(input));
  report.Close();
  con.PrintLine();
  con.PrintLine();

  if (choices->printer) {
    p.dos.Run(alphabetical ? "copy alphaprn.fwx lpt1" : "copy extenprn.fwx lpt1", con);
  }
}

}  // namespace fwgt::print
