#pragma once

#include "shell/program.h"

namespace fwgt::print {

/// Loads the current list's data file for a report: the signature check, the rotating
/// indicator, the capacity test, and in the 12-column display format each name rewritten
/// into that form. Returns false when an alert stopped the load (the run goes back to the
/// main menu); the file is closed either way.
[[nodiscard]] bool LoadListForReport(Program& p);

}  // namespace fwgt::print
