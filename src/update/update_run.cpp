#include "update/update_run.h"

#include "config/config_file.h"
#include "console/console.h"
#include "datafile/loader.h"
#include "dos/dos.h"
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

enum class PassesEnd { kStopped, kNothingNew, kCompleted };

// Both passes, from loading ALPHA.FWX to the last write: the part that holds the lock.
PassesEnd RunPasses(Program& p, MergeCounts& counts) {
  LogReading reading;

  // The alphabetical pass.
  if (!datafile::LoadCurrentList(p, datafile::LoadPass::kAlphabetical)) return PassesEnd::kStopped;
  if (!ReadUsageLog(p, reading)) return PassesEnd::kStopped;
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
    if (!datafile::LoadCurrentList(p, datafile::LoadPass::kUpdateExtension)) {
      return PassesEnd::kStopped;
    }
    if (!ReadUsageLog(p, reading)) return PassesEnd::kStopped;
    if (reading.taken == 0) {
      if (p.unattended) {
        p.con.PrintLine();
        shell::EndUnattendedRun(p, 0);
      }
      return PassesEnd::kNothingNew;
    }
    MergeAndWrite(p, counts, reading);
  }
  return PassesEnd::kCompleted;
}

}  // namespace

void RunUpdate(Program& p) {
  MergeCounts counts;
  PassesEnd end;
  {
    std::optional<dos::DataDirLock> lock = shell::HoldDataFiles(p);
    if (!lock) return;
    end = RunPasses(p, counts);
  }
  // The last prompts wait for a key with the data files free for another copy.
  if (end == PassesEnd::kNothingNew) NoNewEntriesReport(p, config::FullLogName(p.config));
  if (end == PassesEnd::kCompleted) Completion(p, counts.taken);
}

}  // namespace fwgt::update
