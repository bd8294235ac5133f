/*
 * Counts writes and fails a chosen one.
 */
#include "files/write_faults.h"

#include "files/failure.h"

namespace fwgt::files {

void WriteFaults::Count() {
  ++writes_;
  // Set to 2, the first call passes, the second throws.
  if (countdown_ <= 0 || --countdown_ != 0) return;
  if (fault_) std::rethrow_exception(fault_);
  throw HostError(err_, "write fault set by test");
}

}  // namespace fwgt::files
