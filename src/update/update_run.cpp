#include "update/update_run.h"

#include "config/config_file.h"
#include "console/console.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "run/alert.h"
#include "update/log_reader.h"
#include "update/merge.h"

namespace fwgt::update {

namespace {

// Merges the names the log reading took into the current list and writes its file.
void MergeAndWrite(Program& p, datafile::BackupMarks& backups, MergeCounts& counts,
                   const LogReading& reading) {
  counts.taken = reading.taken;
  counts.to_write = reading.to_write;
  SortNewNames(p, counts, MergeFor::kUpdate);
  WriteCurrentList(p, backups, counts);
}

// An update that found nothing new, from the cursor down, ending when a key has been read.
void NoNewEntriesReport(Program& p, const std::string& full_log_name) {
  console::Console& con = p.con;
  con.PrintLine();
  con.PrintLine("No log entries in " + full_log_name);
  con.PrintLine("indicate that any downloads have been made");
  con.PrintLine("since FWGT's records were last updated.");
  con.PrintLine();
  int count = p.config.restrictions.count;
  if (count >= 1) {
    con.PrintLine("Or, no new downloads in " + full_log_name);
    if (count == 1) {
      con.PrintLine("can get by the restriction specified in");
    } else {
      con.PrintLine("can get by the" + console::NumberOut(count) + "restrictions specified in");
    }
    con.PrintLine("the Configuration Setup menu.");
    con.PrintLine();
  }
  con.Print("Hit any key to continue: ");
  con.PrintLine(con.GetKey().Echo());
}

void Completion(Program& p, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) run::EndUnattendedRun(taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

}  // namespace

void RunUpdate(Program& p, datafile::Indicator& indicator, UpdateMarks& marks) {
  MergeCounts counts;
  LogReading reading;

  // The alphabetical pass.
  if (!datafile::LoadCurrentList(p, indicator, datafile::LoadPass::kAlphabetical)) return;
  if (!ReadUsageLog(p, indicator, marks.exten_checked, reading)) return;
  if (reading.taken == 0) {
    p.current_list = List::kExtension;
    counts.new_entries = 0;
    p.con.PrintLine();
  } else {
    MergeAndWrite(p, marks.backups, counts, reading);
    if (p.config.sort_enabled()) {
      p.current_list = List::kExtension;
      counts.new_entries = 0;
    }
  }

  // The extension pass, against EXTEN.FWX's own date and time.
  if (p.config.sort_enabled()) {
    if (!datafile::LoadCurrentList(p, indicator, datafile::LoadPass::kUpdateExtension)) return;
    if (!ReadUsageLog(p, indicator, marks.exten_checked, reading)) return;
    if (reading.taken == 0) {
      if (p.unattended) {
        p.con.PrintLine();
        run::EndUnattendedRun(0);
      }
      NoNewEntriesReport(p, config::FullLogName(p.config));
      return;
    }
    MergeAndWrite(p, marks.backups, counts, reading);
  }
  Completion(p, counts.taken);
}

}  // namespace fwgt::update
