#include "update/update_plan.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "datafile/list_order.h"
#include "datafile/loader.h"
#include "datafile/log_marks_file.h"
#include "merge/merge.h"
#include "merge/merge_screen.h"
#include "update/log_reader.h"

namespace fwgt::update {

namespace {

// What one run of the plan works with, from the first pass to the last.
struct PlanRun {
  Program& p;
  console::Indicator& indicator;
  const datafile::BackupMarks& marks;
  run::Questions& questions;
  UpdatePlan& plan;
  const datafile::MarksRead& log_marks;  // where each list takes this machine's log from
  // EXTEN.FWX as the alphabetical pass's check read it, for the extension pass's load.
  std::optional<datafile::CheckedList> exten_checked;
};

// One pass over its list: the load, the reading of the log and, when it took names, the
// merge and the plan of the write. False when an alert stopped it.
bool PlanPass(PlanRun& run, List list) {
  Program& p = run.p;
  UpdatePlan& plan = run.plan;
  FilenameTable table;
  // EXTEN.FWX as the check read it, when it is still that file: another copy may have
  // written it while a question of the alphabetical pass waited.
  std::optional<datafile::CheckedList> checked = std::exchange(run.exten_checked, {});
  const bool still_checked = list == List::kExtension && checked &&
                             p.dos.VersionOf(FileOf(list)) == checked->loaded.version;
  datafile::LoadOutcome load =
      still_checked ? datafile::PlanLoad(p, run.indicator, std::move(*checked), table)
                    : datafile::PlanLoad(p, list, run.indicator, table);
  if (!load.loaded) {
    plan.alert_end = std::move(load.alert_end);
    return false;
  }
  const datafile::ListState was{load.loaded->stamp, load.loaded->records};
  LogReading reading = ReadUsageLog(p, list, run.log_marks, was, table.capacity() - table.count(),
                                    run.indicator, plan.kept, run.exten_checked, run.questions);
  if (!reading.taken) {
    plan.alert_end = std::move(reading.alert_end);
    return false;
  }
  const std::vector<Slot>& names = reading.taken->names;
  if (names.empty()) {
    if (list == List::kAlphabetical) p.con.PrintLine();
    return true;
  }
  // Written even when every name was a duplicate, with the date and time of the last name
  // taken, so that the log lines are not examined again next time.
  const long n = static_cast<long>(names.size());
  merge::SortingLine(p.con, list, merge::SortingAt::kCursor, table.count(), n);
  merge::Merged merged = merge::MergeNames(table.InUse(), names, datafile::OrderOf(list));
  merge::ShowMerged(p.con, n, merged);
  (list == List::kExtension ? plan.exten : plan.alpha) = {
      n, static_cast<long>(merged.duplicates.size())};
  // Another machine's log may have given the file a later last entry than this one's.
  const Stamp last = reading.taken->last;
  merge::PlanListWrite(p,
                       {list, std::move(merged.list), Later(load.loaded->stamp, last),
                        load.loaded->version, datafile::MarkToSet{run.log_marks.log, was, last}},
                       run.marks, run.questions, plan.writes);
  return true;
}

PlanEnd PlanPasses(PlanRun& run) {
  // The first "Working ... " stands on row 3 since the main menu.
  run.indicator.Start(datafile::LoadPlace(3));
  if (!PlanPass(run, List::kAlphabetical)) return PlanEnd::kStopped;
  if (!run.p.config.sort_enabled()) return PlanEnd::kCompleted;
  datafile::StartWorking(run.p.con, run.indicator);
  if (!PlanPass(run, List::kExtension)) return PlanEnd::kStopped;
  return run.plan.exten.names == 0 ? PlanEnd::kNothingNew : PlanEnd::kCompleted;
}

const char* EndText(PlanEnd end) {
  switch (end) {
    case PlanEnd::kStopped:
      return "stopped";
    case PlanEnd::kNothingNew:
      return "nothing new";
    case PlanEnd::kCompleted:
      return "completed";
  }
  return "";
}

std::string TakenText(const PassTaken& taken) {
  return std::to_string(taken.names) + " taken, " + std::to_string(taken.duplicates) +
         " duplicates";
}

}  // namespace

std::string UpdatePlan::ToText() const {
  std::string text = std::string("end: ") + EndText(end);
  if (alert_end)
    text += ", status " + std::to_string(alert_end->status) + ": " + alert_end->message;
  text += "\nALPHA.FWX pass: " + TakenText(alpha) + "\nEXTEN.FWX pass: " + TakenText(exten) +
          "\nkept for the extension pass: " + std::to_string(kept.size()) + " of " +
          std::to_string(kept.field_count()) + " fields\n";
  return text + writes.ToText() + answers.ToText();
}

UpdatePlan PlanUpdate(Program& p, console::Indicator& indicator, const datafile::BackupMarks& marks,
                      run::Answers given) {
  UpdatePlan plan;
  run::Questions questions(p.con, std::move(given));
  const datafile::MarksRead log_marks{datafile::ReadLogMarks(p), datafile::ThisMachinesLog(p)};
  PlanRun run{p, indicator, marks, questions, plan, log_marks, {}};
  plan.end = PlanPasses(run);
  plan.answers = questions.answers();
  return plan;
}

}  // namespace fwgt::update
