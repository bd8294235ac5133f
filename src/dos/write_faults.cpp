/*
 * Counts writes and throws once: after FailAt(2, e), the second write fails.
 */
#include "dos/write_faults.h"

#include "dos/error.h"

namespace fwgt::dos {

void WriteFaults::Count() {
  ++writes_;
  if (countdown_ > 0 && --countdown_ == 0) throw Error(code_, "write fault set by test");
}

}  // namespace fwgt::dos
