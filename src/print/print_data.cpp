#include "print/print_data.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/text.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "display/stamp_line.h"
#include "display/twelve_column.h"
#include "dos/command_interpreter.h"
#include "dos/dos.h"
#include "print/print_dialog.h"
#include "print/report_layout.h"
#include "run/console_sink.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::print {

namespace {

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

// Printing's own load: "Working ..." at the start of the cursor's row, which is left erased
// with the cursor at its start. nullopt after the incompatibility screen or the capacity
// alert.
std::optional<datafile::Loaded> LoadForPrinting(Program& p, List list,
                                                console::Indicator& indicator,
                                                FilenameTable& table) {
  p.con.Locate(p.con.Row(), 1);
  datafile::StartWorking(p.con, indicator);
  table.Create(p.config.capacity);
  const datafile::DataFileRead read =
      datafile::ReadDataFile(p.dos, FileOf(list), {.table = &table, .room = table.capacity()},
                             datafile::IndicatorProgress(p.con, indicator));
  switch (read.end) {
    case datafile::ReadEnd::kIncompatible:
      IncompatibleForPrinting(p);
      return std::nullopt;
    case datafile::ReadEnd::kTooManyRecords:
      datafile::CapacityExceededAlert(p, FileOf(list));
      return std::nullopt;
    case datafile::ReadEnd::kRead:
      break;
  }
  datafile::EraseWorking(p.con);
  p.con.Locate(p.con.Row(), 1);
  return read.loaded;
}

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

// What writing the report came to: whether it was written (another copy may have kept the
// lock, and the user has been told), and why the previous report was not kept, if it was not.
struct ReportWritten {
  bool written = false;
  std::string backup_failure = {};
};

// Backs up the old report and writes the new one, under the lock, so that the next copy to
// take it can tell a killed write's leftovers from a write in progress. The lock is let go
// before anything waits for the user.
ReportWritten WriteReport(Program& p, const PrintChoices& choices, List list, int blank_lines,
                          const Stamp& last, const FilenameTable& table) {
  const ListFiles& files = FilesOf(list);
  const std::optional<files::DataDirLock> lock = run::HoldDataFiles(p);
  if (!lock) return {};
  ReportWritten result{.written = true, .backup_failure = {}};
  run::ConsoleSink screen(p.con);
  // The report and its back-up's renames last by one sync of the directory.
  dos::DirSyncs syncs(p.dos);
  dos::BackupCopy previous;
  if (p.config.backup_enabled()) {
    // The previous report itself, never what a link of its name leads to. None is nothing
    // lost; one that was there and could not be kept is.
    previous = dos::RunBackupCopy(p.dos, files.report, files.report_backup, dos::AtLink::kReplace,
                                   screen);
    if (!previous.result && !previous.nothing_to_copy) {
      result.backup_failure = previous.result.cause;
    }
  }
  // Written like a data file: a failed write leaves the previous report whole.
  dos::OutputFile report = p.dos.CreateOutput(files.report, dos::AtLink::kReplace, &syncs);
  const std::string stamp = display::StampLine(last.date, last.time);
  ReportInput input;
  input.names = table.InUse();
  input.title = list == List::kAlphabetical ? "Alphabetical List." : "Extension List.";
  input.stamp = stamp;
  input.now = p.dos.Now();
  input.top_margin = choices.top_margin;
  input.blank_lines = blank_lines;
  report.Write(ReportText(input));
  report.Close();
  // The back-up takes its name only now, so that it is never the new report under a second
  // name.
  if (previous.copy) {
    try {
      previous.copy->Place(&syncs);
    } catch (const dos::Error& e) {
      result.backup_failure = e.detail();
    }
  }
  syncs.Sync();
  return result;
}

}  // namespace

void RunPrintData(Program& p, console::Indicator& indicator, std::vector<std::string>& failures) {
  console::Console& con = p.con;
  run::ConsoleSink screen(con);
  const std::optional<PrintChoices> choices = AskPrintChoices(con);
  if (!choices) return;
  const List list = choices->list == 1 ? List::kAlphabetical : List::kExtension;
  FilenameTable table;
  const std::optional<datafile::Loaded> loaded = LoadForPrinting(p, list, indicator, table);
  if (!loaded) return;
  // The report shows the names in the form the display uses.
  if (p.config.twelve_column()) {
    for (long i = 1; i <= table.count(); ++i) table[i] = display::TwelveColumnForm(table[i]);
  }
  const int blank_lines = table.count() > kNamesPerPage ? AskBlankLines(con) : kDefaultBlankLines;
  con.PrintLine();

  const ListFiles& files = FilesOf(list);
  const std::string report_name = console::UpperCase(files.report);
  const ReportWritten written = WriteReport(p, *choices, list, blank_lines, loaded->stamp, table);
  if (!written.written) return;
  if (!written.backup_failure.empty()) {
    TellCopyFailed(
        p, "The previous report was not copied to " + console::UpperCase(files.report_backup),
        written.backup_failure, "The new report will replace it in " + report_name + ".", failures);
  }
  con.PrintLine();
  con.PrintLine();

  if (choices->printer) {
    // The printer fits the pitch to its paper so that each page fills a sheet; the file
    // itself stays laid out for continuous paper.
    p.dos.printer().set_page_lines(ReportPageLines(blank_lines));
    const dos::CommandResult printed =
        dos::RunCommandLine(p.dos, "copy " + std::string(files.report) + " lpt1", screen);
    if (!printed) {
      TellCopyFailed(p, "The report " + report_name + " was not printed", printed.cause,
                     "It is still in its file and can be printed later.", failures);
    }
  }
}

}  // namespace fwgt::print
