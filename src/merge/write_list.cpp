#include "merge/write_list.h"

#include <optional>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/list_order.h"
#include "dos/dos.h"
#include "merge/merge.h"
#include "merge/merge_screen.h"
#include "run/constants.h"

namespace fwgt::merge {

namespace {

// A list's data file begun anew, its header lines written.
dos::OutputFile BeginListFile(Program& p, List list, Stamp last, std::size_t count) {
  dos::OutputFile out = p.dos.CreateOutput(FileOf(list), dos::AtLink::kFollow);
  datafile::WriteHeader(out, last, static_cast<long>(count));
  return out;
}

void WriteList(Program& p, List list, std::span<const Slot> records, Stamp last,
               datafile::BackupMarks& backups) {
  RefuseReadOnlyLists(p, list);
  datafile::PendingBackup backup = datafile::BackUpList(p, list, backups);
  // The back-up and the data file's rename last by one sync of their directory, whoever
  // covers the writes.
  std::optional<dos::DirSyncs> syncs;
  if (p.dos.dir_syncs() == nullptr) syncs.emplace(p.dos);
  dos::OutputFile out = BeginListFile(p, list, last, records.size());
  if (list == List::kExtension) p.con.PrintLine();
  datafile::WriteRecords(out, records);
  out.Close();
  // Only now that the new data file is in place does the back-up take its name.
  backup.Place(p, backups);
  if (syncs) syncs->Sync();
}

}  // namespace

void RefuseReadOnlyLists(Program& p, List list) {
  p.dos.RefuseReadOnly(FileOf(list));
  if (list == List::kAlphabetical && p.config.sort_enabled()) p.dos.RefuseReadOnly(kExtenFile);
}

void WriteLists(Program& p, std::span<const ListToWrite> lists) {
  std::vector<dos::OutputFile> files;
  files.reserve(lists.size());
  for (const ListToWrite& l : lists) {
    files.push_back(BeginListFile(p, l.list, l.last, l.records.size()));
    datafile::WriteRecords(files.back(), l.records);
  }
  for (dos::OutputFile& out : files) out.Sync();
  for (dos::OutputFile& out : files) out.Close();
}

long MergeAndWrite(Program& p, List list, std::span<const Slot> records,
                   std::span<const Slot> names, Stamp last, datafile::BackupMarks& backups) {
  const Merged merged = MergeNames(records, names, datafile::OrderOf(list));
  ShowMerged(p.con, static_cast<long>(names.size()), merged);
  const long duplicates = static_cast<long>(merged.duplicates.size());
  if (duplicates < static_cast<long>(names.size())) {
    WriteList(p, list, merged.list, last, backups);
  }
  return duplicates;
}

}  // namespace fwgt::merge
