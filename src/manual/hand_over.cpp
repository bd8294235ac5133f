#include "manual/hand_over.h"

#include <optional>
#include <set>
#include <string_view>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "merge/commit.h"
#include "merge/merge_screen.h"
#include "run/alert.h"
#include "run/answers.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::manual {

namespace {

// Whether a line of the hand-over file, taken whole, is one a manual entry writes: a name it
// keeps (which never begins with a blank), padded to a record.
bool IsHandedOverLine(std::string_view line) {
  return datafile::IsTypedNameRecord(line) && !line.starts_with(' ');
}

// Reads the names of a hand-over file, when it can be one a manual entry of ours wrote: a
// plain file of the running user's (or root's), each line a name the entry would have
// stored, no more of them than a list can take. Returns why it cannot be, having read no
// further than the first line that tells; empty when it can.
std::string WhyNotOurNames(Program& p, std::vector<std::string>& names,
                           std::optional<files::FileVersion>& read) {
  dos::Ownership found = dos::Ownership::kOurs;
  std::optional<dos::InputFile> file = p.dos.OpenOwnInput(kHandOverFile, found);
  switch (found) {
    case dos::Ownership::kLink:
      return "it is a link to another file";
    case dos::Ownership::kNotPlainFile:
      return "it is not a plain file";
    case dos::Ownership::kOtherOwner:
      return "it belongs to another user";
    case dos::Ownership::kOurs:
      break;
  }
  fields::FieldReader in(std::move(*file));
  read = in.Version();
  std::string name;
  while (!in.AtEnd()) {
    in.ReadLine(name);
    const long line = static_cast<long>(names.size()) + 1;
    if (line > p.config.capacity) return "it holds more names than a list can take";
    if (!IsHandedOverLine(name)) {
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
      p, {.lines = {"A file temp.fwx is here that this program cannot have left.", line, "",
                    "Nothing has been changed.  Look at it, then remove it (or move it away)",
                    "before you update or enter names again.", ""},
          .unattended_blank_lines = 1,
          .unattended_end = line});
}

// Whether some name is not among the table's records.
bool SomeNameMissing(const FilenameTable& table, const std::vector<std::string>& names) {
  std::set<std::string_view> recorded;
  for (const Slot& record : table.InUse()) recorded.insert(View(record));
  for (const std::string& name : names) {
    Slot slot = MakeSlot(name);
    if (!recorded.contains(View(slot))) return true;
  }
  return false;
}

// Loads the list and, when it lacks some of the names, merges them all in and plans its write
// with its own last-entry date and time. False when an alert stopped the load.
bool BringNamesInto(Program& p, List list, console::Indicator& indicator,
                    const datafile::BackupMarks& marks, const std::vector<std::string>& names,
                    run::Questions& questions, merge::Writes& writes) {
  // "Working ..." at the cursor, as on an extension pass.
  datafile::StartWorking(p.con, indicator);
  FilenameTable table;
  const std::optional<datafile::Loaded> loaded = datafile::LoadList(p, list, indicator, table);
  if (!loaded) return false;
  if (!SomeNameMissing(table, names)) return true;
  const long count = table.count();
  const long n = static_cast<long>(names.size());
  if (count + n > table.capacity()) {
    datafile::NoRoomForNamesAlert(p, FileOf(list), count, n,
                                  datafile::NamesKept::kInTheHandOverFile);
    return false;
  }
  std::vector<Slot> slots;
  for (const std::string& name : names) slots.push_back(MakeSlot(name));
  merge::SortingLine(p.con, list, merge::SortingAt::kCursor, count, n);
  merge::PlanTypedNamesWrite(p, list, table.InUse(), slots, loaded->stamp, loaded->version, marks,
                             questions, writes);
  return true;
}

// The plan of finishing a hand-over file: its names brought into each list that lacks them,
// the file to be removed once they are in. What its commit writes and the lines typed at its
// back-up questions; nothing when an alert stopped it (the file stays for another time).
struct FinishPlan {
  merge::Writes writes;
  run::Answers answers;
};

std::optional<FinishPlan> PlanFinish(Program& p, console::Indicator& indicator,
                                     const datafile::BackupMarks& marks, run::Answers given) {
  std::vector<std::string> names;
  FinishPlan plan;
  if (const std::string why = WhyNotOurNames(p, names, plan.writes.hand_over_read); !why.empty()) {
    ForeignHandOverAlert(p, why);
    return std::nullopt;
  }
  run::Questions questions(p.con, std::move(given));
  p.con.Cls();
  p.con.PrintLine("Finishing a manual entry that was cut short, with the names kept in temp.fwx");
  p.con.PrintLine();
  if (!BringNamesInto(p, List::kAlphabetical, indicator, marks, names, questions, plan.writes)) {
    return std::nullopt;
  }
  if (p.config.sort_enabled() &&
      !BringNamesInto(p, List::kExtension, indicator, marks, names, questions, plan.writes)) {
    return std::nullopt;
  }
  plan.writes.remove_hand_over = true;
  plan.answers = questions.answers();
  return plan;
}

}  // namespace

LeftOver FinishLeftOverManualEntry(Program& p, console::Indicator& indicator,
                                   datafile::BackupMarks& marks) {
  if (!p.dos.Exists(kHandOverFile)) return LeftOver::kNone;
  if (!run::WaitForDataFiles(p)) return LeftOver::kStopped;
  bool gone = false;
  const std::optional<FinishPlan> plan = merge::PlanAndCommit(p, marks, [&](run::Answers answers) {
    // The hand-over file of a manual entry another copy was merging is gone once it lets go.
    gone = !p.dos.Exists(kHandOverFile);
    return gone ? std::nullopt : PlanFinish(p, indicator, marks, std::move(answers));
  });
  if (gone) return LeftOver::kNone;
  if (!plan) return LeftOver::kStopped;
  p.con.PrintLine();
  if (!p.unattended) {
    p.con.Print("Hit any key to continue: ");
    p.con.GetKey();
  }
  return LeftOver::kFinished;
}

}  // namespace fwgt::manual
