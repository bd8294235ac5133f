#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "datafile/backup.h"
#include "files/data_dir_lock.h"
#include "files/file_version.h"
#include "merge/write_list.h"
#include "run/answers.h"
#include "run/data_lock.h"
#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::merge {

/// What a plan (an update's, a manual entry's) hands its commit: the lists to write, each
/// with the version of its data file the plan read, and the back-ups to make and place.
struct Writes {
  std::vector<ListToWrite> lists;
  std::vector<datafile::BackupToMake> backups;
  /// The back-ups the plan found could not be made (it has said so), for the run's end.
  std::vector<std::string> backups_not_made;
  /// The typed names a manual entry hands both lists, kept in temp.fwx from before the first
  /// list takes its name, so that a run cut short between the two is finished at the next
  /// start (see manual/hand_over.h). Empty: no hand-over file.
  std::vector<Slot> hand_over;
  /// The hand-over file is removed once the lists are in place: the names it kept are in
  /// both (with none kept, a left-over one the plan finished).
  bool remove_hand_over = false;
  /// A left-over hand-over file the plan read, in that version: checked as a list's file is.
  std::optional<files::FileVersion> hand_over_read;

  /// True when there is nothing to commit.
  bool empty() const { return lists.empty() && hand_over.empty() && !remove_hand_over; }
  /// The lists, back-ups and hand-over, one a line, for tests.
  std::string ToText() const;
};

/// Adds a merged list to the writes, as a plan does once its merge is shown: a read-only data
/// file raises its error, the back-up is chosen and checked (its question one of the plan's),
/// and the extension list's write shows its empty line.
void PlanListWrite(Program& p, ListToWrite list, const datafile::BackupMarks& marks,
                   run::Questions& questions, Writes& writes);

/// A manual entry's merge of its typed names into a list's records, behind the "Sorting" line
/// already written: shows what it came to and, unless every name was recorded already, plans
/// the list's write (PlanListWrite) with `last` as its last entry. Returns the names left.
long PlanTypedNamesWrite(Program& p, List list, std::span<const Slot> records,
                         std::span<const Slot> names, Stamp last,
                         const std::optional<files::FileVersion>& read,
                         const datafile::BackupMarks& marks, run::Questions& questions,
                         Writes& writes);

/// What a commit came to.
struct Committed {
  /// A file was no longer as the plan read it: nothing was written, and the plan runs again.
  bool changed = false;
  datafile::BackupsDone backups;
};

/// The commit of a plan, holding the lock it is handed until it returns: checks each file it
/// replaces against the version the plan read (one change and nothing is written), writes the
/// hand-over file when there is one, makes the back-up copies, writes the lists together,
/// puts the back-ups in place after them, syncs their directory once and removes a hand-over
/// file no longer needed. Nothing in it waits for a key; it tells nothing of a back-up that
/// failed (see datafile::TakeBackupsDone, once the lock is let go).
[[nodiscard]] Committed Commit(Program& p, files::DataDirLock lock, const Writes& writes);

/// Runs a plan to its commit: make_plan(answers) runs the plan on the answers given so far and
/// returns it (with its `writes` and `answers`), or nullopt when it stopped. A plan with
/// something to write is committed under the lock; when a file changed meanwhile, the plan runs
/// again from the screen it started on, its questions taking the answers already typed, so its
/// screens are a first run's. The back-ups are told once the lock is let go. Returns the plan
/// that was committed (or had nothing to write); nullopt when it stopped or the lock was not
/// taken, and nothing was written then.
template <typename MakePlan>
auto PlanAndCommit(Program& p, datafile::BackupMarks& marks, MakePlan make_plan)
    -> decltype(make_plan(run::Answers{})) {
  const console::Screen start = p.con.screen();
  run::Answers answers;
  for (;;) {
    auto plan = make_plan(std::move(answers));
    if (!plan || plan->writes.empty()) return plan;
    std::optional<files::DataDirLock> lock = run::HoldDataFiles(p);
    if (!lock) return std::nullopt;
    const Committed done = Commit(p, std::move(*lock), plan->writes);
    if (!done.changed) {
      datafile::TakeBackupsDone(p, marks, plan->writes.backups_not_made, done.backups);
      return plan;
    }
    answers = std::move(plan->answers);
    p.con.ShowScreen(start);
  }
}

}  // namespace fwgt::merge
