#pragma once

#include <optional>

#include "console/indicator.h"
#include "datafile/backup.h"
#include "run/program.h"

namespace fwgt::update {

/// Main-menu choice 1 and the unattended run: under the data-directory lock, ALPHA.FWX
/// loaded and both passes with their merges and writes; then the completion. An unattended
/// run that got through returns how the program ends (the closing screen's count). The
/// back-up marks last the program's run.
[[nodiscard]] std::optional<ProgramEnd> RunUpdate(Program& p, console::Indicator& indicator,
                                                  datafile::BackupMarks& backups);

}  // namespace fwgt::update
