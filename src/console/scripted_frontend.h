#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "console/frontend.h"

namespace fwgt::console {

/// The front end of the tests: keys from a list, and a copy of the screen at every key wait.
class ScriptedFrontend : public Frontend {
 public:
  explicit ScriptedFrontend(std::vector<Key> keys) : keys_(std::move(keys)) {}

  /// Records the screen, then hands out the next key; throws InputExhausted after the last.
  Key ReadKey(const Screen& screen) override;
  /// Records the screen; asks the test's hook when one is set, else a key has come while
  /// keys are left (and nobody can be asked once they have run out).
  KeyWait WaitForKey(const Screen& screen, std::chrono::milliseconds timeout) override;
  /// Notes the screen as the one a terminal would show from now on.
  void Show(const Screen& screen) override { shown_ = screen; }
  void Bell() override { ++bells_; }
  /// What each wait for a key finds, for a test that makes a while pass without a key (and
  /// does what another copy would do meanwhile).
  void set_key_wait(std::function<KeyWait(const Screen&)> hook) { key_wait_ = std::move(hook); }
  /// The screen at each wait for a key, in order.
  const std::vector<Screen>& key_waits() const { return key_waits_; }

  /// The screen as it stood at each key wait, in order (the wait that found no key included).
  const std::vector<Screen>& waits() const { return waits_; }
  /// The screen a terminal would show now: as it stood at the last Show or key wait.
  const Screen& shown() const { return shown_; }
  std::size_t keys_left() const { return keys_.size() - next_; }
  int bells() const { return bells_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::vector<Screen> waits_;
  std::vector<Screen> key_waits_;
  Screen shown_;
  std::function<KeyWait(const Screen&)> key_wait_;
  int bells_ = 0;
};

}  // namespace fwgt::console
