#pragma once

#include "config/setup_session.h"
#include "run/program.h"

namespace fwgt::config {

/// Item 6 of the configuration screen: lists the extension restrictions and edits them one
/// answer at a time until the user leaves with Enter.
void RunRestrictionsEditor(Program& p, SetupSession& session);

}  // namespace fwgt::config
