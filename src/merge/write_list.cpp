#include "merge/write_list.h"

#include "console/console.h"
#include "datafile/data_file.h"
#include "dos/dos.h"
#include "run/constants.h"

namespace fwgt::merge {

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

}  // namespace fwgt::merge
