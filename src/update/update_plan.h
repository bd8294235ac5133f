#pragma once

#include <string>

#include "console/indicator.h"
#include "datafile/backup.h"
#include "merge/commit.h"
#include "run/alert.h"
#include "run/answers.h"
#include "run/program.h"
#include "update/kept_fields.h"
#include "update/taken_count.h"

namespace fwgt::update {

/// How a plan of an update ends.
enum class PlanEnd {
  kStopped,     // an alert stopped a pass: what earlier passes took is written all the same
  kNothingNew,  // with sorting by extension, the extension pass took no name: the report
  kCompleted,   // the completion, or an unattended run's count
};

/// One run of an update's plan: ALPHA.FWX loaded, the usage log read (once, for both passes),
/// every question asked, each list merged, and the screens drawn in the order of a first run,
/// from the load to the last question, with no lock held and no file written. What it hands
/// its commit and the end of the run.
struct UpdatePlan {
  PlanEnd end = PlanEnd::kStopped;
  /// Stopped in an unattended run: how it ends once the lists taken are written.
  run::AlertEnd alert_end;
  PassTaken alpha;  // what each pass took (nothing for a pass that did not run)
  PassTaken exten;
  merge::Writes writes;
  /// What the alphabetical pass's reading of the log kept for the extension pass.
  KeptFields kept;
  /// The lines typed at the plan's questions: a plan run again takes them in turn.
  run::Answers answers;

  /// The whole plan, one thing a line, for tests.
  std::string ToText() const;
};

/// Runs an update's plan from the screen the main menu left ("Working ... " on row 3), the
/// questions taking the answers `given` before asking (a plan run again).
[[nodiscard]] UpdatePlan PlanUpdate(Program& p, console::Indicator& indicator,
                                    const datafile::BackupMarks& marks, run::Answers given);

}  // namespace fwgt::update
