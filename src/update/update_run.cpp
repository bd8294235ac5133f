#include "update/update_run.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "console/console.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "datafile/backup.h"
#include "datafile/list_order.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "merge/merge.h"
#include "merge/merge_screen.h"
#include "merge/write_list.h"
#include "run/alert.h"
#include "run/data_lock.h"
#include "update/kept_fields.h"
#include "update/log_reader.h"
#include "update/name_repair.h"
#include "update/taken_count.h"

namespace fwgt::update {

namespace {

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
ProgramEnd UnattendedEnd(const datafile::BackupMarks& backups, long taken) {
  if (!backups.not_made.empty()) {
    return {
        exit_status::kBackupNotMade,
        "the data files were updated, but the back-up " + backups.not_made + " could not be made",
        taken};
  }
  return {exit_status::kNormalEnd, {}, taken};
}

std::optional<ProgramEnd> Completion(Program& p, const datafile::BackupMarks& backups, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) return UnattendedEnd(backups, taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
  return std::nullopt;
}

// One pass of the update over one list, as often as it runs: the answers its questions were
// given, the file it loaded and what it is to write.
struct Pass {
  explicit Pass(List pass_list) : list(pass_list) {}

  List list;
  // Kept for the pass run again, which asks only what was not answered yet.
  RepairAnswers repairs;
  std::optional<std::string> backup_answer;
  bool ran = false;
  bool backed_up_before = false;  // the list's file had been backed up in this program run
  std::optional<files::FileVersion> loaded;  // the version of the file the pass loaded
  std::optional<merge::ListToWrite> write;  // none: the pass took no name
  // The back-up of the file as the pass loaded it, placed once the new file is in place.
  datafile::PendingBackup backup;
  PassTaken taken;
};

// True when the file is still the one the pass loaded. Every copy of the program writes a
// data file anew and renames it into place, and an editor that writes in place changes its
// size or modification time; the time of its last status change is not compared, since
// making a back-up (a second link to the file) changes it and not the file's bytes.
bool StillAsLoaded(Program& p, const Pass& pass) {
  const std::optional<files::FileVersion> now = p.dos.VersionOf(FileOf(pass.list));
  if (!now || !pass.loaded) return now.has_value() == pass.loaded.has_value();
  return now->device == pass.loaded->device && now->inode == pass.loaded->inode &&
         now->size == pass.loaded->size && now->modified_ns == pass.loaded->modified_ns;
}

enum class PassEnd {
  kStopped,      // an alert stopped it
  kGaveUp,       // the lock was not taken again: the user stopped waiting for another copy
  kFileChanged,  // another copy changed the file since the pass loaded it
  kDone,
};

// One run of a pass: the load, the reading of the log, the merge, and the back-up of the file
// as it was loaded; the write waits for the last question of the update.
PassEnd RunPassOnce(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                    run::DataFilesHold& hold, KeptFields& kept, Pass& pass) {
  if (!hold.Take()) return PassEnd::kGaveUp;
  pass.write.reset();
  pass.backup = {};
  pass.taken = {};
  pass.loaded = p.dos.VersionOf(FileOf(pass.list));
  FilenameTable table;
  const std::optional<datafile::Loaded> loaded = datafile::LoadList(p, pass.list, indicator, table);
  if (!loaded) return PassEnd::kStopped;
  std::optional<LogNames> taken = ReadUsageLog(
      p, pass.list, loaded->stamp, table.capacity() - table.count(), indicator, kept, pass.repairs);
  if (!taken) return PassEnd::kStopped;
  if (taken->names.empty()) {
    if (pass.list == List::kAlphabetical) p.con.PrintLine();
    return PassEnd::kDone;
  }
  // Written even when every name was a duplicate, with the date and time of the last name
  // taken, so that the log lines are not examined again next time.
  const long n = static_cast<long>(taken->names.size());
  merge::SortingLine(p.con, pass.list, merge::SortingAt::kCursor, table.count(), n);
  merge::Merged merged =
      merge::MergeNames(table.InUse(), taken->names, datafile::OrderOf(pass.list));
  merge::ShowMerged(p.con, n, merged);
  merge::RefuseReadOnlyLists(p, pass.list);
  const datafile::BackupChoice backup =
      datafile::ChooseBackup(p, pass.list, backups, pass.backup_answer);
  if (backup.answer) pass.backup_answer = backup.answer;
  // A question let go of the lock: the back-up is made of the file as the pass loaded it.
  if (!hold.Take()) return PassEnd::kGaveUp;
  if (!StillAsLoaded(p, pass)) return PassEnd::kFileChanged;
  pass.backup = datafile::MakeBackup(p, pass.list, backup, backups);
  // The line the extension file's write shows after its header lines.
  if (pass.list == List::kExtension) p.con.PrintLine();
  pass.taken = {n, static_cast<long>(merged.duplicates.size())};
  pass.write = merge::ListToWrite{pass.list, std::move(merged.list), taken->last};
  return PassEnd::kDone;
}

// Runs a pass until it ran on the file as it is: another copy may change the file while a
// question waits, and the pass then runs again on the new file, "Working ..." and all, with
// the answers already given and the back-up made anew.
PassEnd RunPass(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                run::DataFilesHold& hold, KeptFields& kept, Pass& pass) {
  bool& backed_up = pass.list == List::kExtension ? backups.exten : backups.alpha;
  if (!pass.ran) pass.backed_up_before = backed_up;
  for (;;) {
    backed_up = pass.backed_up_before;
    if (pass.list == List::kExtension) {
      datafile::StartWorking(p.con, indicator);
    } else {
      // The first "Working ... " stands on row 3 since the main menu.
      if (pass.ran) {
        p.con.Cls();
        run::WorkingBanner(p);
      }
      indicator.Start(datafile::LoadPlace(3));
    }
    pass.ran = true;
    const PassEnd end = RunPassOnce(p, indicator, backups, hold, kept, pass);
    if (end != PassEnd::kFileChanged) return end;
  }
}

enum class PassesEnd { kStopped, kNothingNew, kCompleted };

// What the passes came to, for the end of the run.
struct PassesDone {
  PassesEnd end = PassesEnd::kStopped;
  long taken = 0;  // the count the run leaves
  PassTaken alpha;
};

// Writes the lists the passes took, each on its file as its pass loaded it: a pass whose file
// another copy changed meanwhile runs again first. False when the lock was not taken again.
bool WriteAsLoaded(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                   run::DataFilesHold& hold, KeptFields& kept, std::span<Pass* const> passes) {
  for (;;) {
    if (!hold.Take()) return false;
    const auto changed = std::find_if(passes.begin(), passes.end(), [&p](const Pass* pass) {
      return pass->write && !StillAsLoaded(p, *pass);
    });
    if (changed == passes.end()) break;
    if (RunPass(p, indicator, backups, hold, kept, **changed) != PassEnd::kDone) return false;
  }
  std::vector<merge::ListToWrite> lists;
  for (Pass* pass : passes) {
    // Taking the lock again after a question cleared away every temporary file of ours, the
    // waiting back-ups too; each file is still as its pass loaded it.
    pass->backup.Keep(p, backups);
    if (pass->write) lists.push_back(std::move(*pass->write));
  }
  merge::WriteLists(p, lists);
  // Only now that the new files are in place do their back-ups take their names.
  for (Pass* pass : passes) pass->backup.Place(p, backups);
  return true;
}

// Both passes, from loading ALPHA.FWX to the last write. Every question of the update comes
// before either file is written, so a run that stops at one (a /U without a keyboard) leaves
// both lists as they were; and both are written on the files as their passes loaded them.
// An alert that stops the extension pass comes after its questions: ALPHA.FWX is written
// then, as the alphabetical pass would have written it.
PassesDone RunPasses(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                     run::DataFilesHold& hold) {
  KeptFields kept;
  Pass alpha(List::kAlphabetical);
  Pass exten(List::kExtension);
  Pass* const alpha_only[] = {&alpha};
  if (RunPass(p, indicator, backups, hold, kept, alpha) != PassEnd::kDone) return {};
  if (!p.config.sort_enabled()) {
    if (!WriteAsLoaded(p, indicator, backups, hold, kept, alpha_only)) return {};
    return {PassesEnd::kCompleted, UpdateTakenCount(false, alpha.taken, {}), alpha.taken};
  }
  PassEnd exten_end = PassEnd::kStopped;
  try {
    exten_end = RunPass(p, indicator, backups, hold, kept, exten);
  } catch (const ProgramEnd& end) {
    // An unattended run's alert ends the program; one that could not take the lock again
    // writes nothing.
    if (end.status != exit_status::kDataFilesBusy) {
      WriteAsLoaded(p, indicator, backups, hold, kept, alpha_only);
    }
    throw;
  }
  if (exten_end == PassEnd::kGaveUp) return {};
  if (exten_end == PassEnd::kStopped) {
    WriteAsLoaded(p, indicator, backups, hold, kept, alpha_only);
    return {};
  }
  Pass* const passes[] = {&alpha, &exten};
  if (!WriteAsLoaded(p, indicator, backups, hold, kept, passes)) return {};
  if (exten.taken.names == 0) return {PassesEnd::kNothingNew, 0, alpha.taken};
  return {PassesEnd::kCompleted, UpdateTakenCount(true, alpha.taken, exten.taken), alpha.taken};
}

// Both passes with one sync of the data directory after the last write. Each data file is
// whole under its name before its rename, and each list keeps its own date and time, so
// whichever renames a power loss keeps, the next update takes again from the log what a
// list missed; nothing reads the files in between, and the sync comes before any word of
// the outcome.
PassesDone RunPassesSyncedOnce(Program& p, console::Indicator& indicator,
                               datafile::BackupMarks& backups, run::DataFilesHold& hold) {
  // An error on its way is the one to tell: then the syncs are made as well as they can be
  // as they go. A run that ends after its writes is not done until they last.
  dos::DirSyncs syncs(p.dos);
  PassesDone done;
  try {
    done = RunPasses(p, indicator, backups, hold);
  } catch (const ProgramEnd&) {
    syncs.Sync();
    throw;
  }
  syncs.Sync();
  return done;
}

}  // namespace

std::optional<ProgramEnd> RunUpdate(Program& p, console::Indicator& indicator,
                                    datafile::BackupMarks& backups) {
  PassesDone done;
  {
    run::DataFilesHold hold(p);
    if (!hold.Take()) return std::nullopt;
    done = RunPassesSyncedOnce(p, indicator, backups, hold);
  }
  // The last prompts wait for a key with the data files free for another copy.
  switch (done.end) {
    case PassesEnd::kStopped:
      return std::nullopt;
    case PassesEnd::kNothingNew:
      if (p.unattended) {
        p.con.PrintLine();
        return UnattendedEnd(backups, UpdateTakenCount(true, done.alpha, {}));
      }
      NoNewEntriesReport(p, FullLogName(p.config));
      return std::nullopt;
    case PassesEnd::kCompleted:
      return Completion(p, backups, done.taken);
  }
  return std::nullopt;
}

}  // namespace fwgt::update
