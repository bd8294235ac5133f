#include "update/update_run.h"

namespace fwgt::update {

void RunUpdate(Program&) {}

}  // namespace fwgt::update
