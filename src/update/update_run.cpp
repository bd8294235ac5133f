#include "update/update_run.h"

#include "config/config_file.h"
#include "console/console.h"
#include "datafile/loader.h"
#include "shell/shell.h"
#include "update/log_reader.h"
#include "update/merge.h"
#include "update/restriction_filter.h"

namespace fwgt::update {

namespace {

// Merges the names the log reading took into the current list and writes its file.
void MergeAndWrite(Program& p, MergeCounts& counts, const LogReading& reading) {
  counts.taken = reading.taken;
  counts.to_write = reading.to_write;
  SortNewNames(p, counts, MergeFor::kUpdate);
  WriteCurrentList(p, counts);
}

void Completion(Program& p, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) shell::EndUnattendedRun(p, taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

}  // namespace

void RunUpdate(Program& p) {
  MergeCounts counts;
  LogReading reading;

  // The alphabetical pass: ALPHA.FWX has been loaded by the main menu.
  if (!ReadUsageLog(p, reading)) return;
  if (reading.taken == 0) {
    p.current_list = 2;
    counts.new_entries = 0;
    p.con.PrintLine();
  } else {
    MergeAndWrite(p, counts, reading);
    if (p.config.sort_enabled()) {
      p.current_list = 2;
      counts.new_entries = 0;
    }
  }

  // The extension pass, against EXTEN.FWX's own date and time.
  if (p.config.sort_enabled()) {
    if (!datafile::LoadCurrentList(p, datafile::LoadPass::kUpdateExtension)) return;
    if (!ReadUsageLog(p, reading)) return;
    if (reading.taken == 0) {
      if (p.unattended) {
        p.con.PrintLine();
        shell::EndUnattendedRun(p, 0);
      }
      NoNewEntriesReport(p, config::FullLogName(p.config));
      return;
    }
    MergeAndWrite(p, counts, reading);
  }
  Completion(p, counts.taken);
}

}  // namespace fwgt::update
