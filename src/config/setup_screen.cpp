#include "config/setup_screen.h"

namespace fwgt::config {

void RunSetupScreen(Program&) {}

}  // namespace fwgt::config
