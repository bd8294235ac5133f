#include "print/print_data.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "datafile/loader.h"
#include "display/stamp_line.h"
#include "display/twelve_column.h"
#include "dos/dos.h"
#include "print/print_dialog.h"
#include "print/report_layout.h"

namespace fwgt::print {

namespace {

// A copy the command interpreter could not make: its DOS lines are on the screen; the user
// is told in plain words what failed and where the report is, and reads it before going
// on. The end of the run names it again on standard error.
void TellCopyFailed(Program& p, const std::string& what, const std::string& cause,
                    const std::string& where, std::vector<std::string>& failures) {
  p.con.PrintLine();
  p.con.PrintLine(what + ":");
  p.con.PrintLine(cause);
  p.con.PrintLine(where);
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
  std::string line = what + ": " + cause;
  line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
  failures.push_back(line);
}

}  // namespace

void RunPrintData(Program& p, datafile::Indicator& indicator, std::vector<std::string>& failures) {
  console::Console& con = p.con;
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

  const std::string report_name = alphabetical ? "ALPHAPRN.FWX" : "EXTENPRN.FWX";
  if (p.config.backup == "YES") {
    // No previous report is nothing lost; one that was there and could not be kept is.
    const bool previous = p.dos.Exists(report_name);
    const dos::CommandResult copied = p.dos.Run(
        alphabetical ? "copy alphaprn.fwx alphaprn.bak" : "copy extenprn.fwx extenprn.bak", con);
    if (!copied && previous) {
      TellCopyFailed(p,
                     std::string("The previous report was not copied to ") +
                         (alphabetical ? "ALPHAPRN.BAK" : "EXTENPRN.BAK"),
                     copied.cause, "The new report will replace it in " + report_name + ".",
                     failures);
    }
  }
  // Written like a data file: a failed write leaves the previous report whole.
  dos::OutputFile report = p.dos.CreateOutput(alphabetical ? "alphaprn.fwx" : "extenprn.fwx");
  const std::string stamp = display::StampLine(p.loaded.date, p.loaded.time);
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
    const dos::CommandResult printed =
        p.dos.Run(alphabetical ? "copy alphaprn.fwx lpt1" : "copy extenprn.fwx lpt1", con);
    if (!printed) {
      TellCopyFailed(p, "The report " + report_name + " was not printed", printed.cause,
                     "It is still in its file and can be printed later.", failures);
    }
  }
}

}  // namespace fwgt::print
