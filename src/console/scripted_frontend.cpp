#include "console/scripted_frontend.h"

namespace fwgt::console {

Key ScriptedFrontend::ReadKey(const Screen& screen) {
  waits_.push_back(screen);
  if (next_ >= keys_.size()) throw InputExhausted();
  return keys_[next_++];
}

}  // namespace fwgt::console
