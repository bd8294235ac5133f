#pragma once

#include "dos/error.h"
#include "run/program.h"

namespace fwgt::shell {

/// The run-time error handler: shows the alert screen for the error's code and then returns
/// (the caller goes back to the main menu) or ends the program (the fatal branch, and every
/// ending of an unattended run) with the error's detail for standard error. An error raised
/// inside the handler itself ends the program with a message instead of a second alert.
void HandleRunTimeError(Program& p, const dos::Error& error);

}  // namespace fwgt::shell
