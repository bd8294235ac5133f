#include "merge/commit.h"

#include <string>
#include <utility>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/list_order.h"
#include "datafile/log_marks_file.h"
#include "dos/command_interpreter.h"
#include "dos/dos.h"
#include "merge/merge.h"
#include "merge/merge_screen.h"
#include "run/console_sink.h"
#include "run/constants.h"

namespace fwgt::merge {

namespace {

// Closing syncs the file and its directory, so it outlasts a crash before the first list is
// replaced.
void WriteHandOverFile(Program& p, const std::vector<Slot>& names) {
  dos::OutputFile out = p.dos.CreateOutput(kHandOverFile);
  for (const Slot& name : names) out.WriteLine(datafile::RecordText(View(name)));
  out.Close();
}

// The DOS way, "del temp.fwx".
void DeleteHandOverFile(Program& p) {
  run::ConsoleSink screen(p.con);
  dos::RunCommandLine(p.dos, "del " + std::string(kHandOverFile), screen);
}

// True when every file the commit replaces or removes is still as the plan read it.
bool AsRead(const Program& p, const Writes& writes) {
  for (const ListToWrite& list : writes.lists) {
    if (p.dos.VersionOf(FileOf(list.list)) != list.read) return false;
  }
  return !writes.hand_over_read || p.dos.VersionOf(kHandOverFile) == writes.hand_over_read;
}

std::string VersionText(const std::optional<files::FileVersion>& v) {
  return v ? std::to_string(v->size) + " bytes" : "none";
}

// Each usage log's mark goes with the lists it fed, in the marks file as it is now: written,
// for its caller to close. None when no list was fed by a log.
std::optional<dos::OutputFile> SetLogMarks(Program& p, const std::vector<ListToWrite>& lists) {
  datafile::LogMarks marks = datafile::ReadLogMarks(p);
  bool set = false;
  for (const ListToWrite& l : lists) {
    if (!l.mark) continue;
    const datafile::ListState written{l.last, static_cast<long>(l.records.size())};
    marks.of(l.list) =
        datafile::MarksAfter(marks.of(l.list), l.mark->was, written, l.mark->log, l.mark->taken);
    set = true;
  }
  if (!set) return std::nullopt;
  return datafile::WriteLogMarks(p, marks);
}

}  // namespace

std::string Writes::ToText() const {
  std::string text;
  for (const ListToWrite& l : lists) {
    text += "write " + std::string(FileOf(l.list)) + ": " + std::to_string(l.records.size()) +
            " records, last entry " + std::to_string(l.last.date) + " " +
            std::to_string(l.last.time) + ", read as " + VersionText(l.read) + "\n";
  }
  for (const datafile::BackupToMake& b : backups) {
    text += "back up " + std::string(FileOf(b.list)) + " as " + b.name + "\n";
  }
  for (const std::string& name : backups_not_made) text += "no back-up " + name + "\n";
  if (!hand_over.empty()) text += "names handed over: " + std::to_string(hand_over.size()) + "\n";
  if (hand_over_read) text += "hand-over file read as " + VersionText(hand_over_read) + "\n";
  if (remove_hand_over) text += "remove the hand-over file\n";
  return text;
}

void PlanListWrite(Program& p, ListToWrite list, const datafile::BackupMarks& marks,
                   run::Questions& questions, Writes& writes) {
  RefuseReadOnlyLists(p, list.list);
  if (std::optional<datafile::BackupToMake> backup =
          datafile::PlanBackup(p, list.list, marks, questions, writes.backups_not_made)) {
    writes.backups.push_back(std::move(*backup));
  }
  // The line the extension file's write shows after its header lines.
  if (list.list == List::kExtension) p.con.PrintLine();
  writes.lists.push_back(std::move(list));
}

long PlanTypedNamesWrite(Program& p, List list, std::span<const Slot> records,
                         std::span<const Slot> names, Stamp last,
                         const std::optional<files::FileVersion>& read,
                         const datafile::BackupMarks& marks, run::Questions& questions,
                         Writes& writes) {
  Merged merged = MergeNames(records, names, datafile::OrderOf(list));
  const long n = static_cast<long>(names.size());
  ShowMerged(p.con, n, merged);
  const long left = n - static_cast<long>(merged.duplicates.size());
  if (left > 0) {
    PlanListWrite(p, {list, std::move(merged.list), last, read, std::nullopt}, marks, questions,
                  writes);
  }
  return left;
}

Committed Commit(Program& p, [[maybe_unused]] files::DataDirLock lock, const Writes& writes) {
  if (!AsRead(p, writes)) return {.changed = true, .backups = {}};
  // The lists' and the back-ups' renames last by one sync of their directory; each file is
  // whole under its name before its rename, so whichever renames a power loss keeps, nothing
  // reads a torn file, and the next update takes again from the log what a list missed.
  dos::DirSyncs syncs(p.dos);
  if (!writes.hand_over.empty()) WriteHandOverFile(p, writes.hand_over);
  datafile::CommitBackups backups(p, writes.backups);
  WriteLists(p, writes.lists, syncs);
  Committed done{.changed = false, .backups = std::move(backups).Place(syncs)};
  // The marks are written beside the lists' renames, so their blocks reach the disk with the
  // renames' sync, but take their name only once the renames last: the marks never tell of
  // names a list does not hold.
  std::optional<dos::OutputFile> marks = SetLogMarks(p, writes.lists);
  syncs.Sync();
  if (marks) marks->Close();
  if (writes.remove_hand_over) DeleteHandOverFile(p);
  return done;
}

}  // namespace fwgt::merge
