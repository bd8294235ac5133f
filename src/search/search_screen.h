#pragma once

#include "shell/program.h"

namespace fwgt::search {

/// Main-menu choice 5 after ALPHA.FWX is loaded: the search screen, the narrow/broaden
/// question, and the listing of each search, until the user goes back to the main menu.
void RunSearch(Program& p);

}  // namespace fwgt::search
