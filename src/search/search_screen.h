#pragma once

#include "console/indicator.h"
#include "run/program.h"

namespace fwgt::search {

/// Main-menu choice 5: ALPHA.FWX loaded, then the search screen, the narrow/broaden question
/// and the listing of each search, until the user goes back to the main menu.
void RunSearch(Program& p, console::Indicator& indicator);

}  // namespace fwgt::search
