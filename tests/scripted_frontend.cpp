/*
 * Plays a fixed list of keys to the program and copies the screen at each wait; ReadKey uses up a
 * key, while WaitForKey only peeks, so polling never shifts the script.
 */
#include "scripted_frontend.h"

namespace fwgt::testing {

console::Key ScriptedFrontend::ReadKey(const console::Screen& screen) {
  waits_.push_back(screen);
  shown_ = screen;
  if (next_ >= keys_.size()) throw console::InputExhausted();
  return keys_[next_++];
}

console::KeyWait ScriptedFrontend::WaitForKey(const console::Screen& screen,
                                              std::chrono::milliseconds /*timeout*/) {
  key_waits_.push_back(screen);
  shown_ = screen;
  if (key_wait_) return key_wait_(screen);
  return next_ < keys_.size() ? console::KeyWait::kKey : console::KeyWait::kUnasked;
}

}  // namespace fwgt::testing
