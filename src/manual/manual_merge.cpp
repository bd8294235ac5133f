#include "manual/manual_merge.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "datafile/loader.h"
#include "merge/commit.h"
#include "merge/merge_screen.h"
#include "run/answers.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::manual {

namespace {

// What a manual entry's merge ends with: the names left after the duplicates of its last
// merge, and whether EXTEN.FWX was written last (the ending's spacing differs).
struct ManualEnding {
  long taken = 0;
  bool after_extension_write = false;
};

void ManualEntryEnding(Program& p, const ManualEnding& ending) {
  p.con.PrintLine();
  if (ending.taken == 0) {
    p.con.PrintLine();
    p.con.Print("No new filenames were encountered.  Hit any key: ");
  } else {
    if (!ending.after_extension_write) p.con.PrintLine();
    p.con.Print("Manual entry completed.  Hit any key: ");
  }
  p.con.GetKey();
}

// One run of a manual entry's merge plan: what its commit writes, how the entry ends (none
// when an alert stopped the extension pass) and the lines typed at its back-up questions.
struct ManualPlan {
  merge::Writes writes;
  std::optional<ManualEnding> ending;
  run::Answers answers;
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

// Both merges of the n names below ALPHA.FWX's records in `table`, read again now, with their
// back-up questions: the plan, which holds no lock and writes nothing. ALPHA.FWX keeps its own
// last entry, and so does EXTEN.FWX (it may be behind ALPHA.FWX, and taking the later one
// would make the next update skip the log entries in between for it): a manual entry reads
// no log. Nothing when ALPHA.FWX as it is now cannot take the names (an alert has said why).
std::optional<ManualPlan> PlanManualMerge(Program& p, console::Indicator& indicator,
                                          const datafile::BackupMarks& marks, FilenameTable& table,
                                          long n, run::Answers given) {
  const std::optional<datafile::Loaded> alpha =
      datafile::ReloadBeneathNewNames(p, List::kAlphabetical, table, n);
  if (!alpha) return std::nullopt;
  ManualPlan plan;
  run::Questions questions(p.con, std::move(given));
  const std::span<const Slot> records = table.InUse().first(alpha->records);
  const std::span<const Slot> names = table.InUse().subspan(alpha->records);
  merge::SortingLine(p.con, List::kAlphabetical, merge::SortingAt::kCursor, alpha->records, n);
  const long left = merge::PlanTypedNamesWrite(p, List::kAlphabetical, records, names, alpha->stamp,
                                               alpha->version, marks, questions, plan.writes);
  if (p.config.sort_enabled()) {
    FilenameTable exten_table;
    const std::optional<datafile::Loaded> exten = LoadExtensionList(p, indicator, exten_table);
    const bool room = exten && exten_table.count() + n <= exten_table.capacity();
    if (exten && !room) {
      datafile::NoRoomForNamesAlert(p, kExtenFile, exten_table.count(), n,
                                    datafile::NamesKept::kInTheHandOverFile);
    }
    if (room) {
      merge::SortingLine(p.con, List::kExtension, merge::SortingAt::kTwoRowsUp, exten->records, n);
      const long exten_left =
          merge::PlanTypedNamesWrite(p, List::kExtension, exten_table.InUse(), names, exten->stamp,
                                     exten->version, marks, questions, plan.writes);
      plan.ending = ManualEnding{exten_left, exten_left > 0};
    }
    // The names wait in the hand-over file while both lists take them, and after an alert
    // that stopped the extension pass, for the next operation to finish.
    if (!plan.ending || plan.writes.lists.size() == 2) {
      plan.writes.hand_over.assign(names.begin(), names.end());
      plan.writes.remove_hand_over = plan.ending.has_value();
    }
  } else {
    plan.ending = ManualEnding{left, false};
  }
  plan.answers = questions.answers();
  return plan;
}

}  // namespace

bool MergeManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& marks,
                      FilenameTable& table, long n) {
  const FilenameTable typed = table;
  auto give_back = [&] {
    table = typed;
    return false;
  };
  if (!run::WaitForDataFiles(p)) return false;
  const std::optional<ManualPlan> plan = merge::PlanAndCommit(p, marks, [&](run::Answers answers) {
    return PlanManualMerge(p, indicator, marks, table, n, std::move(answers));
  });
  if (!plan) return give_back();
  // The last prompt waits for a key with the data files free for another copy.
  if (plan->ending) ManualEntryEnding(p, *plan->ending);
  return true;
}

}  // namespace fwgt::manual
