#include "merge/write_list.h"

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/list_order.h"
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
  datafile::BackUpList(p, list, backups);
  dos::OutputFile out = p.dos.CreateOutput(FileOf(list), dos::AtLink::kFollow);
  datafile::WriteHeader(out, last, static_cast<long>(records.size()));
  if (list == List::kExtension) p.con.PrintLine();
  datafile::WriteRecords(out, records);
  out.Close();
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
