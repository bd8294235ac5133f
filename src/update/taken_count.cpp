/*
 * Derives an update's final count from the figures of its two passes.
 */
#include "update/taken_count.h"

namespace fwgt::update {

long UpdateTakenCount(bool sort_by_extension, PassTaken alphabetical, PassTaken extension) {
  if (!sort_by_extension) return alphabetical.names - alphabetical.duplicates;
  if (extension.names == 0) return 0;
  // The alphabetical duplicates stay out: {5, 2} and {5, 1} give 5 - 1 = 4.
  const long before_duplicates = alphabetical.names > 0 ? alphabetical.names : extension.names;
  return before_duplicates - extension.duplicates;
}

}  // namespace fwgt::update
