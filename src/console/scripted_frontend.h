#pragma once

#include <cstddef>
#include <vector>

#include "console/frontend.h"

namespace fwgt::console {

/// The front end of the tests: keys from a list, and a copy of the screen at every key wait.
class ScriptedFrontend : public Frontend {
 public:
  explicit ScriptedFrontend(std::vector<Key> keys) : keys_(std::move(keys)) {}

  /// Records the screen, then hands out the next key; throws InputExhausted after the last.
  Key ReadKey(const Screen& screen) override;
  void Bell() override { ++bells_; }

  /// The screen as it stood at each key wait, in order (the wait that found no key included).
  const std::vector<Screen>& waits() const { return waits_; }
  std::size_t keys_left() const { return keys_.size() - next_; }
  int bells() const { return bells_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::vector<Screen> waits_;
  int bells_ = 0;
};

}  // namespace fwgt::console
