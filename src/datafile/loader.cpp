#include "datafile/loader.h"

namespace fwgt::datafile {

bool LoadCurrentList(Program&, LoadPass) { return false; }
char AdvanceIndicator(Program&, int) { return 0; }
void CapacityExceededAlert(Program&) {}

}  // namespace fwgt::datafile
