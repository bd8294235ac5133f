#pragma once

#include <functional>

#include "dos/error.h"

namespace fwgt::testing {

/// The run-time error code that f raises, 0 when it raises none.
inline int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const dos::Error& e) {
    return e.code();
  }
  return 0;
}

}  // namespace fwgt::testing
