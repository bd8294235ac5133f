#pragma once

#include "config/setup_session.h"
#include "run/program.h"

namespace fwgt::config {

/// Item 1 of the configuration screen: asks for the usage log's name and directory, shows
/// where the log will be looked for, and lets the user accept that or start again.
void RunLogNameDialog(Program& p, SetupSession& session);

}  // namespace fwgt::config
