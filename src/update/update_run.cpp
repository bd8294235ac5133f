#include "update/update_run.h"

#include <optional>
#include <string>

#include "config/config_file.h"
#include "console/console.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "dos/dir_syncs.h"
#include "merge/merge_screen.h"
#include "merge/write_list.h"
#include "run/alert.h"
#include "run/data_lock.h"
#include "update/log_reader.h"
#include "update/taken_count.h"

namespace fwgt::update {

namespace {

// Merges the names the log reading took into the list's loaded records and writes its file,
// with the date and time of the last name taken; even when every name was a duplicate, so
// that the log lines are not examined again next time.
PassTaken MergeAndWrite(Program& p, List list, const FilenameTable& table, const LogNames& taken,
                        datafile::BackupMarks& backups) {
  const long n = static_cast<long>(taken.names.size());
  merge::SortingLine(p.con, list, merge::SortingAt::kCursor, table.count(), n);
  return {n, merge::MergeAndWrite(p, list, table.InUse(), taken.names, taken.last, backups,
                                  merge::AllRecorded::kWrite)};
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
[[noreturn]] void EndUnattended(const datafile::BackupMarks& backups, long taken) {
  if (!backups.not_made.empty()) {
    throw ProgramEnd{exit_status::kBackupNotMade,
                     "the data files were updated, but the back-up " + backups.not_made +
                         " could not be made",
                     taken};
  }
  run::EndUnattendedRun(taken);
}

void Completion(Program& p, const datafile::BackupMarks& backups, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) EndUnattended(backups, taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

enum class PassesEnd { kStopped, kNothingNew, kCompleted };

// Both passes, from loading ALPHA.FWX to the last write: the part that holds the lock. Sets
// `taken` to the count the run leaves.
PassesEnd RunPasses(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                    long& taken) {
  FilenameTable table;
  KeptFields kept;

  // The alphabetical pass; "Working ... " stands on row 3 since the main menu.
  indicator.Start(datafile::LoadPlace(3));
  const std::optional<datafile::Loaded> alpha =
      datafile::LoadList(p, List::kAlphabetical, indicator, table);
  if (!alpha) return PassesEnd::kStopped;
  const std::optional<LogNames> alpha_names = ReadUsageLog(
      p, List::kAlphabetical, alpha->stamp, table.capacity() - table.count(), indicator, kept);
  if (!alpha_names) return PassesEnd::kStopped;
  PassTaken alpha_taken;
  if (alpha_names->names.empty()) {
    p.con.PrintLine();
  } else {
    alpha_taken = MergeAndWrite(p, List::kAlphabetical, table, *alpha_names, backups);
  }
  if (!p.config.sort_enabled()) {
    taken = UpdateTakenCount(false, alpha_taken, {});
    return PassesEnd::kCompleted;
  }

  // The extension pass, against EXTEN.FWX's own date and time.
  datafile::StartWorking(p.con, indicator);
  const std::optional<datafile::Loaded> exten =
      datafile::LoadList(p, List::kExtension, indicator, table);
  if (!exten) return PassesEnd::kStopped;
  const std::optional<LogNames> exten_names = ReadUsageLog(
      p, List::kExtension, exten->stamp, table.capacity() - table.count(), indicator, kept);
  if (!exten_names) return PassesEnd::kStopped;
  if (exten_names->names.empty()) {
    if (p.unattended) {
      p.con.PrintLine();
      EndUnattended(backups, UpdateTakenCount(true, alpha_taken, {}));
    }
    return PassesEnd::kNothingNew;
  }
  const PassTaken exten_taken = MergeAndWrite(p, List::kExtension, table, *exten_names, backups);
  taken = UpdateTakenCount(true, alpha_taken, exten_taken);
  return PassesEnd::kCompleted;
}

// Both passes with one sync of the data directory after the last write. Each data file is
// whole under its name before its rename, and each list keeps its own date and time, so
// whichever renames a power loss keeps, the next update takes again from the log what a
// list missed; nothing reads the files in between, and the sync comes before any word of
// the outcome.
PassesEnd RunPassesSyncedOnce(Program& p, console::Indicator& indicator,
                              datafile::BackupMarks& backups, long& taken) {
  // An error on its way is the one to tell: then the syncs are made as well as they can be
  // as they go. A run that ends after its writes is not done until they last.
  dos::DirSyncs syncs(p.dos);
  PassesEnd end = PassesEnd::kStopped;
  try {
    end = RunPasses(p, indicator, backups, taken);
  } catch (const ProgramEnd&) {
    syncs.Sync();
    throw;
  }
  syncs.Sync();
  return end;
}

}  // namespace

void RunUpdate(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups) {
  long taken = 0;
  PassesEnd end = PassesEnd::kStopped;
  {
    std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return;
    end = RunPassesSyncedOnce(p, indicator, backups, taken);
  }
  // The last prompts wait for a key with the data files free for another copy.
  if (end == PassesEnd::kNothingNew) NoNewEntriesReport(p, config::FullLogName(p.config));
  if (end == PassesEnd::kCompleted) Completion(p, backups, taken);
}

}  // namespace fwgt::update
