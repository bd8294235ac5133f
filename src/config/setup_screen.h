#pragma once

#include "run/program.h"

namespace fwgt::config {

/// Main-menu choice 3: the configuration screen and its dialogs, until the save or the
/// return to the main menu.
void RunSetupScreen(Program& p);

}  // namespace fwgt::config
