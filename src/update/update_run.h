#pragma once

#include <optional>

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::update {

/// Main-menu choice 1 and the unattended run: the update's plan (both passes, every question,
/// no lock held), then its commit under the lock, the plan run again while another copy has
/// changed a file it read; then the completion. Returns how the program ends when the run
/// ends it: an unattended run that got through (the closing screen's count), or one an alert
/// stopped after the lists it had taken were written. The back-up marks last the program's
/// run.
[[nodiscard]] std::optional<ProgramEnd> RunUpdate(Program& p, console::Indicator& indicator,
                                                  datafile::BackupMarks& marks);

}  // namespace fwgt::update
