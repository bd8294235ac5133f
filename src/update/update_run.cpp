#include "update/update_run.h"

#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "console/text.h"
#include "merge/commit.h"
#include "run/data_lock.h"
#include "update/taken_count.h"
#include "update/update_plan.h"

namespace fwgt::update {

namespace {

// An update that found nothing new, from the cursor down, ending when a key has been read.
void NoNewEntriesReport(Program& p, const std::string& full_log_name) {
  console::Console& con = p.con;
  con.PrintLine();
  con.PrintLine("No log entries in " + full_log_name);
  con.PrintLine("indicate that any downloads have been made");
  con.PrintLine("since FWGT's records were last updated.");
  con.PrintLine();
  int count = p.config.restrictions.count;
  if (count >= 1) {
    con.PrintLine("Or, no new downloads in " + full_log_name);
    if (count == 1) {
      con.PrintLine("can get by the restriction specified in");
    } else {
      con.PrintLine("can get by the" + console::NumberOut(count) + "restrictions specified in");
    }
    con.PrintLine("the Configuration Setup menu.");
    con.PrintLine();
  }
  con.Print("Hit any key to continue: ");
  con.PrintLine(con.GetKey().Echo());
}

// The end of an unattended update that ran through: the count, and a status of its own
// when a back-up could not be made on the way, so cron tells the user.
ProgramEnd UnattendedEnd(const datafile::BackupMarks& marks, long taken) {
  if (!marks.not_made.empty()) {
    std::string names;
    for (const std::string& name : marks.not_made) names += (names.empty() ? "" : " and ") + name;
    return {exit_status::kBackupNotMade,
            "the data files were updated, but the back-up " + names + " could not be made", taken};
  }
  return {exit_status::kNormalEnd, {}, taken};
}

std::optional<ProgramEnd> Completion(Program& p, const datafile::BackupMarks& marks, long taken) {
  p.con.PrintLine();
  p.con.PrintLine();
  if (p.unattended) return UnattendedEnd(marks, taken);
  p.con.Print("Data update completed.  Hit any key: ");
  p.con.PrintLine(p.con.GetKey().Echo());
  return std::nullopt;
}

// The last screens of the run, with the data files free for another copy.
std::optional<ProgramEnd> RunEnd(Program& p, const UpdatePlan& plan,
                                 const datafile::BackupMarks& marks) {
  switch (plan.end) {
    case PlanEnd::kStopped:
      return plan.alert_end;
    case PlanEnd::kNothingNew:
      if (p.unattended) {
        p.con.PrintLine();
        return UnattendedEnd(marks, 0);
      }
      NoNewEntriesReport(p, FullLogName(p.config));
      return std::nullopt;
    case PlanEnd::kCompleted:
      return Completion(p, marks,
                        UpdateTakenCount(p.config.sort_enabled(), plan.alpha, plan.exten));
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProgramEnd> RunUpdate(Program& p, console::Indicator& indicator,
                                    datafile::BackupMarks& marks) {
  if (!run::WaitForDataFiles(p)) return std::nullopt;
  const std::optional<UpdatePlan> plan = merge::PlanAndCommit(p, marks, [&](run::Answers answers) {
    return std::optional<UpdatePlan>(PlanUpdate(p, indicator, marks, std::move(answers)));
  });
  if (!plan) return std::nullopt;
  return RunEnd(p, *plan, marks);
}

}  // namespace fwgt::update
