#include "manual/manual_merge.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "manual/hand_over.h"
#include "merge/merge_screen.h"
#include "merge/write_list.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::manual {

namespace {

void ManualEntryEnding(Program& p, long taken, bool after_extension_write) {
  p.con.PrintLine();
  if (taken == 0) {
    p.con.PrintLine();
    p.con.Print("No new filenames were encountered.  Hit any key: ");
  } else {
    if (!after_extension_write) p.con.PrintLine();
    p.con.Print("Manual entry completed.  Hit any key: ");
  }
  p.con.GetKey();
}

// What a manual entry's merge ends with: the names left after the duplicates of its last
// merge, and whether EXTEN.FWX was written last (the ending's spacing differs).
struct ManualEnding {
  long taken = 0;
  bool after_extension_write = false;
};

// The extension pass's load, below the alphabetical merge: a line naming the file, and
// "Working ..." at the start of a row of its own.
std::optional<datafile::Loaded> LoadExtensionList(Program& p, console::Indicator& indicator,
                                                  FilenameTable& table) {
  p.con.PrintLine();
  p.con.PrintLine("Reading " + std::string(kExtenFile));
  p.con.PrintLine();
  p.con.Locate(p.con.Row(), 1);
  datafile::StartWorking(p.con, indicator);
  return datafile::LoadList(p, List::kExtension, indicator, table);
}

// Merges the names behind the "Sorting" line already written, and writes the list unless
// every name was recorded already. Returns the names left.
long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups) {
  return static_cast<long>(names.size()) -
         merge::MergeAndWrite(p, list, records, names, last, backups);
}

// Both merges and writes of a manual entry, under the lock, on ALPHA.FWX as just reloaded
// into `table` beneath the n names. nullopt when an alert stopped it.
std::optional<ManualEnding> MergeAndWriteManualEntry(Program& p, const datafile::Loaded& alpha,
                                                     const FilenameTable& table,
                                                     console::Indicator& indicator,
                                                     datafile::BackupMarks& backups, long n) {
  const std::span<const Slot> records = table.InUse().first(alpha.records);
  const std::span<const Slot> names = table.InUse().subspan(alpha.records);
  merge::SortingLine(p.con, List::kAlphabetical, merge::SortingAt::kCursor, alpha.records, n);
  // The names go to the hand-over file before anything is moved. ALPHA.FWX keeps its own last
  // entry: a manual entry reads no log.
  if (p.config.sort_enabled()) WriteHandOverFile(p, names);
  const long left = MergeAndWrite(p, List::kAlphabetical, records, names, alpha.stamp, backups);
  if (!p.config.sort_enabled()) return ManualEnding{left, false};

  // From here on the hand-over file stays until EXTEN.FWX has the names: an alert that stops
  // the pass leaves it for the next operation to finish.
  FilenameTable exten_table;
  const std::optional<datafile::Loaded> exten = LoadExtensionList(p, indicator, exten_table);
  if (!exten) return std::nullopt;
  const std::optional<std::vector<Slot>> handed_over = ReadHandOverFile(p, exten_table, n);
  if (!handed_over) return std::nullopt;
  merge::SortingLine(p.con, List::kExtension, merge::SortingAt::kTwoRowsUp, exten->records, n);
  // EXTEN.FWX keeps its own date and time: it may be behind ALPHA.FWX, and taking the later
  // one would make the next update skip the log entries in between for it.
  const long exten_left =
      MergeAndWrite(p, List::kExtension, exten_table.InUse(), *handed_over, exten->stamp, backups);
  DeleteHandOverFile(p);
  return ManualEnding{exten_left, exten_left > 0};
}

}  // namespace

bool MergeManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                      FilenameTable& table, long n) {
  std::optional<ManualEnding> ending;
  {
    std::optional<files::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return false;
    // ALPHA.FWX as it is now rather than as it was shown.
    const std::optional<datafile::Loaded> alpha =
        datafile::ReloadBeneathNewNames(p, List::kAlphabetical, table, n);
    if (!alpha) return false;
    ending = MergeAndWriteManualEntry(p, *alpha, table, indicator, backups, n);
  }
  // The last prompt waits for a key with the data files free for another copy.
  if (ending) ManualEntryEnding(p, ending->taken, ending->after_extension_write);
  return true;
}

}  // namespace fwgt::manual
