#pragma once

#include "config/setup_session.h"
#include "run/program.h"

namespace fwgt::config {

/// Item 2 of the configuration screen: takes a new data file capacity and keeps it within
/// 100 (raised to 700) and 9999.
void RunCapacityDialog(Program& p, SetupSession& session);

}  // namespace fwgt::config
