/*
 * Plays back a fixed list of keys and copies the screen before looking for a key, so a wait that
 * finds none is recorded too.
 */
#include "console/scripted_frontend.h"

namespace fwgt::console {

Key ScriptedFrontend::ReadKey(const Screen& screen) {
  waits_.push_back(screen);
  shown_ = screen;
  if (next_ >= keys_.size()) throw InputExhausted();
  return keys_[next_++];
}

KeyWait ScriptedFrontend::WaitForKey(const Screen& screen, std::chrono::milliseconds /*timeout*/) {
  key_waits_.push_back(screen);
  shown_ = screen;
  if (key_wait_) return key_wait_(screen);
  return next_ < keys_.size() ? KeyWait::kKey : KeyWait::kUnasked;
}

}  // namespace fwgt::console
