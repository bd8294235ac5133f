#include "update/hand_over.h"

#include <optional>
#include <set>
#include <string_view>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/console_sink.h"
#include "run/constants.h"
#include "run/data_lock.h"
#include "update/merge.h"

namespace fwgt::update {

namespace {

// Reads the names of a left-over hand-over file, when it can be one a manual entry of ours
// left: a plain file of the running user's (or root's), each line a name the entry would
// have stored, no more of them than a list can take. Otherwise says why not, having read no
// further than the first line that tells.
std::string ReadOurNames(Program& p, std::vector<std::string>& names) {
  dos::NotOurs why = dos::NotOurs::kNothing;
  std::optional<dos::FieldReader> in = p.dos.OpenOwnInput(kHandOverFile, why);
  switch (why) {
    case dos::NotOurs::kLink:
      return "it is a link to another file";
    case dos::NotOurs::kNotPlainFile:
      return "it is not a plain file";
    case dos::NotOurs::kOtherOwner:
      return "it belongs to another user";
    case dos::NotOurs::kNothing:
      break;
  }
  std::string name;
  while (!in->AtEnd()) {
    in->ReadLineText(name);
    const long line = static_cast<long>(names.size()) + 1;
    if (line > p.table.capacity()) return "it holds more names than a list can take";
    if (!datafile::IsTypedNameRecord(name)) {
      return "its line" + console::NumberText(line) + " is not a name this program writes";
    }
    names.push_back(name);
  }
  return {};
}

// The hand-over file found is not ours: it is left as it is and the operation stops.
void ForeignHandOverAlert(Program& p, const std::string& why) {
  const std::string line = std::string(kHandOverFile) + " was left as it is: " + why + ".";
  run::ShowAlert(
      p, {.lines = {"A file temp.fwx is here that this program cannot have left.",
                    line, "",
                    "Nothing has been changed.  Look at it, then remove it (or move it away)",
                    "before you update or enter names again.", ""},
          .unattended_blank_lines = 1,
          .unattended_end = line});
}

// Whether some name is not among the table's records.
bool SomeNameMissing(const Program& p, const std::vector<std::string>& names) {
  std::set<std::string_view> recorded;
  for (long k = 1; k <= p.table.count(); ++k) recorded.insert(View(p.table[k]));
  for (const std::string& name : names) {
    Slot slot = MakeSlot(name);
    if (!recorded.contains(View(slot))) return true;
  }
  return false;
}

// Loads the list and, when it lacks some of the names, merges them all in and writes it with
// its own last-entry date and time. False when an alert stopped the load.
bool BringNamesInto(Program& p, List list, console::Indicator& indicator,
                    datafile::BackupMarks& backups, const std::vector<std::string>& names) {
  // "Working ..." at the cursor, as on an extension pass.
  datafile::StartWorking(p.con, indicator);
  const std::optional<datafile::Loaded> loaded = datafile::LoadList(p, list, indicator);
  if (!loaded) return false;
  if (!SomeNameMissing(p, names)) return true;
  const long count = p.table.count();
  const long n = static_cast<long>(names.size());
  if (count + n > p.table.capacity()) {
    datafile::NoRoomForNamesAlert(p, FileOf(list), count, n,
                                  datafile::NamesKept::kInTheHandOverFile);
    return false;
  }
  for (long i = 0; i < n; ++i) p.table.Store(count + 1 + i, names[i]);
  p.table.set_count(count + n);
  MergeCounts counts;
  counts.taken = n;
  counts.to_write = loaded->stamp;
  SortNewNames(p, list, counts, MergeFor::kUpdate);
  if (counts.taken > 0) WriteList(p, list, *loaded, backups, counts);
  return true;
}

}  // namespace

void WriteHandOverFile(Program& p, long n) {
  dos::OutputFile out = p.dos.CreateOutput(kHandOverFile);
  for (long k = p.table.count() - n + 1; k <= p.table.count(); ++k) {
    out.WriteLine(datafile::RecordText(View(p.table[k])));
  }
  // Closing syncs the file, so it outlasts a crash before ALPHA.FWX is replaced.
  out.Close();
}

bool ReadHandOverFile(Program& p, long names) {
  long count = p.table.count();
  if (count + names > p.table.capacity()) {
    datafile::NoRoomForNamesAlert(p, kExtenFile, count, names,
                                  datafile::NamesKept::kInTheHandOverFile);
    return false;
  }
  dos::FieldReader in = p.dos.OpenInput(kHandOverFile);
  std::string name;
  for (long i = 0; i < names; ++i) {
    in.ReadLineText(name);
    p.table.Store(++count, name);
  }
  p.table.set_count(count);
  return true;
}

void DeleteHandOverFile(Program& p) {
  run::ConsoleSink screen(p.con);
  p.dos.Run("del temp.fwx", screen);
}

LeftOver FinishLeftOverManualEntry(Program& p, console::Indicator& indicator,
                                   datafile::BackupMarks& backups) {
  if (!p.dos.Exists(kHandOverFile)) return LeftOver::kNone;
  {
    std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return LeftOver::kStopped;
    // The hand-over file of a manual entry another copy was merging is gone once it lets go.
    if (!p.dos.Exists(kHandOverFile)) return LeftOver::kNone;
    std::vector<std::string> names;
    if (const std::string why = ReadOurNames(p, names); !why.empty()) {
      ForeignHandOverAlert(p, why);
      return LeftOver::kStopped;
    }
    p.con.Cls();
    p.con.PrintLine("Finishing a manual entry that was cut short, with the names kept in temp.fwx");
    p.con.PrintLine();
    if (!BringNamesInto(p, List::kAlphabetical, indicator, backups, names)) {
      return LeftOver::kStopped;
    }
    if (p.config.sort_enabled() &&
        !BringNamesInto(p, List::kExtension, indicator, backups, names)) {
      return LeftOver::kStopped;
    }
    DeleteHandOverFile(p);
  }
  p.con.PrintLine();
  if (!p.unattended) {
    p.con.Print("Hit any key to continue: ");
    p.con.GetKey();
  }
  return LeftOver::kFinished;
}

}  // namespace fwgt::update
