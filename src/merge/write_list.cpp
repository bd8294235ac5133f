/*
 * Writes merged lists to their data files in rounds, so that a failed write or sync of one list
 * comes before any file is replaced.
 */
#include "merge/write_list.h"

#include "datafile/data_file.h"
#include "dos/dos.h"
#include "run/constants.h"

namespace fwgt::merge {

void RefuseReadOnlyLists(Program& p, List list) {
  p.dos.RefuseReadOnly(FileOf(list));
  if (list == List::kAlphabetical && p.config.sort_enabled()) p.dos.RefuseReadOnly(kExtenFile);
}

void WriteLists(Program& p, std::span<const ListToWrite> lists, dos::DirSyncs& syncs) {
  std::vector<dos::OutputFile> files;
  files.reserve(lists.size());
  for (const ListToWrite& l : lists) {
    files.push_back(p.dos.CreateOutput(FileOf(l.list), dos::AtLink::kFollow, &syncs));
    datafile::WriteRecords(files.back(), l.records,
                           datafile::HeaderText(l.last, static_cast<long>(l.records.size())));
    files.back().StartSync();
  }
  for (dos::OutputFile& out : files) out.Sync();
  // Kept apart from the syncs: closing in that loop would put the first file in place while the
  // second could still fail.
  for (dos::OutputFile& out : files) out.Close();
}

}  // namespace fwgt::merge
