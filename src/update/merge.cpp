#include "update/merge.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/backup.h"
#include "datafile/data_file.h"
#include "datafile/list_order.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "run/data_lock.h"
#include "update/hand_over.h"
#include "update/table_sort.h"

namespace fwgt::update {

namespace {

std::string SortingEnding(bool extension, long n) {
  if (extension) return n == 1 ? "new entry by extension" : "new entries by extension";
  return n == 1 ? "new entry alphabetically" : "new entries alphabetically";
}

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

}  // namespace

void SortNewNames(Program& p, List list, MergeCounts& counts, MergeFor who) {
  console::Console& con = p.con;
  const bool extension = list == List::kExtension;
  const long n = counts.taken;
  const long r = p.table.count() - n;
  if (extension && who == MergeFor::kManualEntry) {
    con.Locate(con.Row() - 2, 1);
  } else if (extension && n == 1) {
    con.PrintLine();
  }
  con.Print("Sorting" + console::NumberOut(r) + "records on disk plus" + console::NumberOut(n) +
            SortingEnding(extension, n));
  counts.new_entries += n;
  if (!extension && who == MergeFor::kManualEntry && p.config.sort_enabled()) {
    WriteHandOverFile(p, n);
  }

  datafile::ListOrder order = datafile::OrderOf(list);
  PlaceNewNames(p.table, r, order);
  con.Print(std::string(static_cast<std::size_t>(n), '.'));
  long passes = ExchangePasses(p.table, order);
  con.Print(std::string(static_cast<std::size_t>(passes), '.'));
  con.PrintLine();
  con.PrintLine();

  if (!extension) {
    counts.pre_duplicate = counts.taken;
    counts.pre_duplicate_set = true;
  } else {
    // An update's extension merge counts its duplicates against the alphabetical pass.
    if (!counts.pre_duplicate_set) counts.pre_duplicate = counts.taken;
    counts.taken = counts.pre_duplicate;
  }

  for (const Slot& kept : RemoveDuplicates(p.table)) {
    --counts.taken;
    --counts.new_entries;
    con.Print(View(kept));
    con.Print(" is already recorded; duplicate has been removed.");
    con.MoveToColumn(64);
    con.Print("New entries:");
    con.PrintLine(console::NumberOut(counts.new_entries));
  }
  if (counts.taken != counts.pre_duplicate) con.PrintLine();
}

void WriteList(Program& p, List list, const datafile::Loaded& loaded,
               datafile::BackupMarks& backups, const MergeCounts& counts) {
  // A read-only data file stops the run before anything is written, EXTEN.FWX included,
  // so the two lists never part over it.
  p.dos.RefuseReadOnly(FileOf(list));
  if (list == List::kAlphabetical && p.config.sort_enabled()) p.dos.RefuseReadOnly(kExtenFile);
  datafile::BackUpList(p, list, backups);
  dos::OutputFile out = p.dos.CreateOutput(FileOf(list), dos::AtLink::kFollow);
  datafile::WriteHeader(out, loaded.signature, counts.to_write, p.table.count());
  if (list == List::kExtension) p.con.PrintLine();
  datafile::WriteRecords(out, p.table);
  out.Close();
}

namespace {

// What a manual entry's merge ends with: the taken count and whether EXTEN.FWX was written
// last (the ending's spacing differs).
struct ManualEnding {
  long taken = 0;
  bool after_extension_write = false;
};

// The extension pass's load, below the alphabetical merge: a line naming the file, and
// "Working ..." at the start of a row of its own.
std::optional<datafile::Loaded> LoadExtensionList(Program& p, console::Indicator& indicator) {
  p.con.PrintLine();
  p.con.PrintLine("Reading " + std::string(kExtenFile));
  p.con.PrintLine();
  p.con.Locate(p.con.Row(), 1);
  datafile::StartWorking(p.con, indicator);
  return datafile::LoadList(p, List::kExtension, indicator);
}

// Both merges and writes of a manual entry, under the lock, on ALPHA.FWX as just reloaded.
// nullopt when an alert stopped it.
std::optional<ManualEnding> MergeAndWriteManualEntry(Program& p, const datafile::Loaded& alpha,
                                                     console::Indicator& indicator,
                                                     datafile::BackupMarks& backups, long n) {
  MergeCounts counts;
  counts.taken = n;
  counts.to_write = alpha.stamp;
  SortNewNames(p, List::kAlphabetical, counts, MergeFor::kManualEntry);
  if (counts.taken > 0) WriteList(p, List::kAlphabetical, alpha, backups, counts);
  if (!p.config.sort_enabled()) return ManualEnding{counts.taken, false};

  // From here on the hand-over file stays until EXTEN.FWX has the names: an alert that stops
  // the pass leaves it for the next operation to finish.
  counts.new_entries = 0;
  const std::optional<datafile::Loaded> exten = LoadExtensionList(p, indicator);
  if (!exten) return std::nullopt;
  // EXTEN.FWX keeps its own date and time: it may be behind ALPHA.FWX, and taking the later
  // one would make the next update skip the log entries in between for it.
  counts.to_write = exten->stamp;
  if (!ReadHandOverFile(p, counts.pre_duplicate)) return std::nullopt;
  counts.taken = n;
  SortNewNames(p, List::kExtension, counts, MergeFor::kManualEntry);
  if (counts.taken > 0) WriteList(p, List::kExtension, *exten, backups, counts);
  DeleteHandOverFile(p);
  return ManualEnding{counts.taken, counts.taken > 0};
}

}  // namespace

bool MergeManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups,
                      long n) {
  std::optional<ManualEnding> ending;
  {
    std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return false;
    // ALPHA.FWX as it is now rather than as it was shown.
    const std::optional<datafile::Loaded> alpha =
        datafile::ReloadBeneathNewNames(p, List::kAlphabetical, n);
    if (!alpha) return false;
    ending = MergeAndWriteManualEntry(p, *alpha, indicator, backups, n);
  }
  // The last prompt waits for a key with the data files free for another copy.
  if (ending) ManualEntryEnding(p, ending->taken, ending->after_extension_write);
  return true;
}

}  // namespace fwgt::update
