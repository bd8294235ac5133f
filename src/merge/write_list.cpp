#include "merge/write_list.h"

#include <optional>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/list_order.h"
#include "dos/dir_syncs.h"
#include "dos/dos.h"
#include "merge/merge.h"
#include "merge/merge_screen.h"
#include "run/constants.h"

namespace fwgt::merge {

namespace {

void WriteList(Program& p, List list, std::span<const Slot> records, Stamp last,
               datafile::BackupMarks& backups) {
  // A read-only data file stops the run before anything is written, EXTEN.FWX included,
  // so the two lists never part over it.
  p.dos.RefuseReadOnly(FileOf(list));
  if (list == List::kAlphabetical && p.config.sort_enabled()) p.dos.RefuseReadOnly(kExtenFile);
  datafile::PendingBackup backup = datafile::BackUpList(p, list, backups);
  // The back-up and the data file's rename last by one sync of their directory, whoever
  // covers the writes.
  std::optional<dos::DirSyncs> syncs;
  if (p.dos.dir_syncs() == nullptr) syncs.emplace(p.dos);
  dos::OutputFile out = p.dos.CreateOutput(FileOf(list), dos::AtLink::kFollow);
  datafile::WriteHeader(out, last, static_cast<long>(records.size()));
  if (list == List::kExtension) p.con.PrintLine();
  datafile::WriteRecords(out, records);
  out.Close();
  // Only now that the new data file is in place does the back-up take its name.
  backup.Place(p, backups);
  if (syncs) syncs->Sync();
}

}  // namespace

long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups,
                   AllRecorded all_recorded) {
  const Merged merged = MergeNames(records, names, datafile::OrderOf(list));
  ShowMerged(p.con, static_cast<long>(names.size()), merged);
  const long duplicates = static_cast<long>(merged.duplicates.size());
  if (duplicates < static_cast<long>(names.size()) || all_recorded == AllRecorded::kWrite) {
    WriteList(p, list, merged.list, last, backups);
  }
  return duplicates;
}

}  // namespace fwgt::merge
