#pragma once

#include <string>

#include "run/program.h"

namespace fwgt::shell {

/// The run-time error handler: shows the alert screen for the error code and then returns
/// (the caller goes back to the main menu) or ends the program (the fatal branch, and every
/// ending of an unattended run). An error raised inside the handler itself ends the program
/// with a message instead of a second alert. `what` (the error's text, naming the file) is
/// the message an unattended run ends with.
void HandleRunTimeError(Program& p, int error_code, const std::string& what = {});

}  // namespace fwgt::shell
