#include "display/display.h"

namespace fwgt::display {

void RunDisplay(Program&) {}

}  // namespace fwgt::display
