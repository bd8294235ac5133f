#include "update/update_run.h"

#include <optional>
#include <string>

#include "config/config_file.h"
#include "console/console.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "dos/dir_syncs.h"
#include "run/alert.h"
#include "run/data_lock.h"
#include "update/log_reader.h"
#include "update/merge.h"

namespace fwgt::update {

namespace {

// Merges the names the log reading took into the list and writes its file.
void MergeAndWrite(Program& p, List list, const datafile::Loaded& loaded,
                   datafile::BackupMarks& backups, MergeCounts& counts, const LogReading& reading) {
  counts.taken = reading.taken;
  counts.to_write = reading.to_write;
  SortNewNames(p, list, counts, MergeFor::kUpdate);
  WriteList(p, list, loaded, backups, counts);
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

// The end of an unattended update that ran through: the count, and a status of its own
// when a back-up could not be made on the way, so cron tells the user.
[[noreturn]] void EndUnattended(const UpdateMarks& marks, long taken) {
  if (!marks.backups.not_made.empty()) {
    throw ProgramEnd{exit_status::kBackupNotMade,
                     "the data files were updated, but the back-up " + marks.backups.not_made +
                         " could not be made",
                     taken};
  }
  run::EndUnattendedRun(taken);
}

void Completion(Program& p, const UpdateMarks& marks, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) EndUnattended(marks, taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

enum class PassesEnd { kStopped, kNothingNew, kCompleted };

// Both passes, from loading ALPHA.FWX to the last write: the part that holds the lock.
PassesEnd RunPasses(Program& p, console::Indicator& indicator, UpdateMarks& marks,
                    MergeCounts& counts) {
  LogReading reading;

  // The alphabetical pass; "Working ... " stands on row 3 since the main menu.
  indicator.Start(datafile::LoadPlace(3));
  const std::optional<datafile::Loaded> alpha =
      datafile::LoadList(p, List::kAlphabetical, indicator);
  if (!alpha) return PassesEnd::kStopped;
  if (!ReadUsageLog(p, List::kAlphabetical, alpha->stamp, indicator, reading)) {
    return PassesEnd::kStopped;
  }
  if (reading.taken == 0) {
    counts.new_entries = 0;
    p.con.PrintLine();
  } else {
    MergeAndWrite(p, List::kAlphabetical, *alpha, marks.backups, counts, reading);
    if (p.config.sort_enabled()) counts.new_entries = 0;
  }
  if (!p.config.sort_enabled()) return PassesEnd::kCompleted;

  // The extension pass, against EXTEN.FWX's own date and time.
  datafile::StartWorking(p.con, indicator);
  const std::optional<datafile::Loaded> exten = datafile::LoadList(p, List::kExtension, indicator);
  if (!exten) return PassesEnd::kStopped;
  if (!ReadUsageLog(p, List::kExtension, exten->stamp, indicator, reading)) {
    return PassesEnd::kStopped;
  }
  if (reading.taken == 0) {
    if (p.unattended) {
      p.con.PrintLine();
      EndUnattended(marks, 0);
    }
    return PassesEnd::kNothingNew;
  }
  MergeAndWrite(p, List::kExtension, *exten, marks.backups, counts, reading);
  return PassesEnd::kCompleted;
}

// Both passes with one sync of the data directory after the last write. Each data file is
// whole under its name before its rename, and each list keeps its own date and time, so
// whichever renames a power loss keeps, the next update takes again from the log what a
// list missed; nothing reads the files in between, and the sync comes before any word of
// the outcome.
PassesEnd RunPassesSyncedOnce(Program& p, console::Indicator& indicator, UpdateMarks& marks,
                              MergeCounts& counts) {
  // An error on its way is the one to tell: then the syncs are made as well as they can be
  // as they go. A run that ends after its writes is not done until they last.
  dos::DirSyncs syncs(p.dos);
  PassesEnd end = PassesEnd::kStopped;
  try {
    end = RunPasses(p, indicator, marks, counts);
  } catch (const ProgramEnd&) {
    syncs.Sync();
    throw;
  }
  syncs.Sync();
  return end;
}

}  // namespace

void RunUpdate(Program& p, console::Indicator& indicator, UpdateMarks& marks) {
  MergeCounts counts;
  PassesEnd end = PassesEnd::kStopped;
  {
    std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return;
    end = RunPassesSyncedOnce(p, indicator, marks, counts);
  }
  // The last prompts wait for a key with the data files free for another copy.
  if (end == PassesEnd::kNothingNew) NoNewEntriesReport(p, config::FullLogName(p.config));
  if (end == PassesEnd::kCompleted) Completion(p, marks, counts.taken);
}

}  // namespace fwgt::update
