#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "console/frontend.h"
#include "console/key.h"
#include "console/screen.h"

namespace fwgt::testing {

/// The front end of the tests: keys from a list, and a copy of the screen at every key wait.
class ScriptedFrontend : public console::Frontend {
 public:
  explicit ScriptedFrontend(std::vector<console::Key> keys) : keys_(std::move(keys)) {}

  /// Records the screen, then hands out the next key; throws InputExhausted after the last.
  console::Key ReadKey(const console::Screen& screen) override;
  /// Records the screen; asks the test's hook when one is set, else a key has come while
  /// keys are left (and nobody can be asked once they have run out).
  console::KeyWait WaitForKey(const console::Screen& screen,
                              std::chrono::milliseconds timeout) override;
  /// Notes the screen as the one a terminal would show from now on.
  void Show(const console::Screen& screen) override { shown_ = screen; }
  void Bell() override { ++bells_; }
  /// What each wait for a key finds, for a test that makes a while pass without a key (and
  /// does what another copy would do meanwhile).
  void set_key_wait(std::function<console::KeyWait(const console::Screen&)> hook) {
    key_wait_ = std::move(hook);
  }
  /// The screen at each wait for a key, in order.
  const std::vector<console::Screen>& key_waits() const { return key_waits_; }

  /// The screen as it stood at each key wait, in order (the wait that found no key included).
  const std::vector<console::Screen>& waits() const { return waits_; }
  /// The screen a terminal would show now: as it stood at the last Show or key wait.
  const console::Screen& shown() const { return shown_; }
  std::size_t keys_left() const { return keys_.size() - next_; }
  int bells() const { return bells_; }

 private:
  std::vector<console::Key> keys_;
  std::size_t next_ = 0;
  std::vector<console::Screen> waits_;
  std::vector<console::Screen> key_waits_;
  console::Screen shown_;
  std::function<console::KeyWait(const console::Screen&)> key_wait_;
  int bells_ = 0;
};

}  // namespace fwgt::testing
